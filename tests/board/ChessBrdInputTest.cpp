// Moving pieces with the mouse, resizing by the corner, and the sliding of moves, on a board
// shown in a window and driven by real mouse events through that window.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"
#include "platform/Clock.h"
#include "platform/thread/Thread.h"
#include "tests/board/EscapeCounter.h"

using kalvoran::platform::ComponentState::Designing;

namespace {
using kalvoran::rules::Square;
namespace CanStillCastle = kalvoran::rules::CanStillCastle;

// Returns std::string so the tests can join names with literals: "legal " + Name(from) + Name(to)
// gives "legal e2e4".
std::string Name(Square s) { return kalvoran::rules::SquareName(s); }

// Handling one event can post another, as a resize posts a repaint, so a single pass may not be
// enough. The passes do not wait for time to go by; tests that depend on the engine poll against a
// timer instead.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The text of a position: ranks 8 to 1, each given as 8 letters.
QString Ranks(std::initializer_list<const char*> ranks) {
  // Lengths are not checked: eight ranks of eight letters must make 64, and a rank one letter
  // short would shift all the squares after it.
  QString text;
  for (const char* rank : ranks) text += QString::fromLatin1(rank);
  return text;
}

// A board at Left = Top = 16 in a window, painted, with its move events and slide steps
// recorded.
struct ShownBoard : testing::Test {
  QWidget window;
  // Owned by the window as its child, so the fixture never deletes it. With the default size the
  // board is 368 wide: a frame of 24, eight squares of 40, and a frame of 24 again.
  TChessBrd* board = new TChessBrd(&window);
  // Move events in the order they were raised, as "legal e2e4" or "illegal e2". Comparing the
  // whole list also catches an event raised twice.
  std::vector<std::string> events;
  // Filled by the hook set in the constructor. A test that sets its own hook replaces that one,
  // and then nothing lands here unless the new hook records it.
  std::vector<kalvoran::view::SlideStep> steps;
  // Origin of the latest legal move, whoever played it. It lets a test find where the engine's
  // reply started without knowing which move the engine picks.
  Square lastFrom = Square::None;

  ShownBoard() {
    window.resize(640, 640);
    board->SetLeft(16);
    board->SetTop(16);
    board->OnLegalMove = [this](QObject*, Square from, Square to) {
      events.push_back("legal " + Name(from) + Name(to));
      lastFrom = from;
    };
    board->OnIllegalMove = [this](QObject* sender, Square square) {
      EXPECT_EQ(sender, board);
      events.push_back("illegal " + Name(square));
    };
    // Goes through the test seam because the single steps of a slide are over by the time
    // ExecuteMove returns and cannot be seen from outside.
    TChessBrdTestSeam::SetSlideStepHook(*board,
                                        [this](const kalvoran::view::SlideStep& step) { steps.push_back(step); });
    window.show();
    // The first paint arrives through the event loop, so the loop is run until the board reports
    // it, for five seconds at most; a platform that never paints gives a failed check instead of a
    // hang.
    QElapsedTimer waited;
    waited.start();
    while (!board->FirstPaintDone() && waited.elapsed() < 5000) QApplication::processEvents();
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(board->FirstPaintDone());
  }

  // The native window exists only after show(), so this is valid from the end of the constructor
  // on. Sending the mouse through it lets Qt choose the receiving widget and keep the mouse grab,
  // as with a real pointer.
  QWindow* Handle() { return window.windowHandle(); }
  // Points are in the board's coordinates.
  QPoint InWindow(QPoint p) const { return board->mapTo(&window, p); }
  void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Handle(), button, {}, InWindow(p));
  }
  void Move(QPoint p) { QTest::mouseMove(Handle(), InWindow(p)); }
  void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(Handle(), button, {}, InWindow(p));
  }
  // With squares of 40 this is the corner plus 20. It is computed from the present square size and
  // orientation, so it stays right after a resize or a turn.
  QPoint Centre(Square s) const {
    const int half = board->SizeOfSquare() / 2;
    return board->SquareTopLeft(s) + QPoint(half, half);
  }
  // Press on `from`, pass over the square between, release on `to`.
  void Drag(Square from, Square to, Qt::MouseButton button = Qt::LeftButton) {
    // The button goes down without any movement; the moves that follow turn the press into a drag.
    // Drop handling is therefore reached only if the moves come before the release.
    Press(Centre(from), button);
    Move((Centre(from) + Centre(to)) / 2 + QPoint(0, 1));
    Move(Centre(to));
    Release(Centre(to), button);
  }
  // The picture a freshly painted board shows for the board's present position.
  QImage Expected() const {
    // The reference board has never seen a drag, a slide or a target mark. Only position and
    // orientation are copied, so a piece left invisible or a mark left behind on the tested board
    // shows up as a pixel difference.
    TChessBrd reference(nullptr, Designing);
    reference.SetPosition(board->Position());
    reference.SetWhiteOnTop(board->WhiteOnTop());
    return reference.Surface();
  }
  Qt::CursorShape DragCursorShape() const {
    // The drag cursor is an override for the whole application, not the board's own cursor.
    // BitmapCursor stands for "no override" here, and none of the tests expects it as a drag
    // shape.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
  }
  void ExpectNoDragLeft() {
    // The override cursor outlives the board, so one left in place would carry over into the next
    // test. The image list and the control each keep their own drag state, which is why both are
    // asked.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(board->PieceImages().Dragging());
    EXPECT_EQ(board->PieceImages().FloatingWidget(), nullptr);
    EXPECT_FALSE(board->Dragging());
  }
};

// --- Dragging pieces -------------------------------------------------------------------------

TEST_F(ShownBoard, DraggingAPiecePlaysItWithoutASlide) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    SCOPED_TRACE(button == Qt::LeftButton ? "left button" : "right button");
    // The second round needs the pawn back on e2. The records are cleared after the new game so
    // that they hold only what the drag does.
    board->NewGame();
    events.clear();
    steps.clear();
    Drag(Square::E2, Square::E4, button);
    EXPECT_EQ(events, std::vector<std::string>{"legal e2e4"});
    // The person has already carried the piece to e4; a slide afterwards would show the same move
    // a second time.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(board->DragFromSquare(), Square::E2);
    EXPECT_EQ(board->DropSquare(), Square::E4);
    EXPECT_EQ(board->Game().PieceAt(Square::E4), 'P');
    EXPECT_EQ(board->Surface(), Expected());
    ExpectNoDragLeft();
  }
}

TEST_F(ShownBoard, WhileDraggingThePieceTravelsAsTheFloatingImageCentredOnThePointer) {
  const QImage before = board->Surface();
  Press(Centre(Square::G1));
  // 23 left and 31 up are both more than half a square of 40, so the pointer leaves g1 and stands
  // over f2, which White's own pawn occupies.
  const QPoint at = Centre(Square::G1) + QPoint(-23, -31);
  Move(at);
  const kalvoran::platform::DragImageList& images = board->PieceImages();
  ASSERT_TRUE(images.Dragging());
  ASSERT_NE(images.FloatingWidget(), nullptr);
  EXPECT_EQ(images.FloatingWidget()->parentWidget(), &window);
  EXPECT_TRUE(images.FloatingWidget()->isVisible());
  // Qt paints sibling widgets in the order of the children list, so the last child lies on top;
  // anywhere else the board could cover the travelling piece.
  EXPECT_EQ(window.children().last(), images.FloatingWidget());
  // Image corner half a square up and left of the pointer, in the window's coordinates.
  EXPECT_EQ(images.DragImagePosition(), at + QPoint(16 - 20, 16 - 20));
  EXPECT_EQ(images.FloatingWidget()->pos(), at + QPoint(-4, -4));
  // The piece has left g1; nothing else on the board changed.
  const QPoint g1 = board->SquareTopLeft(Square::G1);
  // Checks each pixel of the board: plain gray inside g1 and unchanged outside it. This catches a
  // lift that erases too much or redraws a neighbour wrongly.
  for (int y = 0; y < board->Height(); ++y)
    for (int x = 0; x < board->Width(); ++x) {
      const bool onG1 = QRect(g1, QSize(40, 40)).contains(x, y);
      if (onG1)
        ASSERT_EQ(board->Surface().pixel(x, y), kalvoran::platform::clGray) << x << "," << y;
      else
        ASSERT_EQ(board->Surface().pixel(x, y), before.pixel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(DragCursorShape(), Qt::ForbiddenCursor);  // between g1 and f3/h3: no legal square
  Move(Centre(Square::F3));
  EXPECT_EQ(DragCursorShape(), Qt::DragMoveCursor);
  Release(Centre(Square::F3));
  EXPECT_EQ(events, std::vector<std::string>{"legal g1f3"});
  ExpectNoDragLeft();
}

// With the aid on, a dragged piece's targets are marked while it travels, and only then.
TEST_F(ShownBoard, WhileDraggingTheTargetsAreMarked) {
  auto middle = [this](Square square) { return board->Surface().pixel(board->SquareTopLeft(square) + QPoint(20, 20)); };
  board->SetShowTargets(true);
  // Taken with the aid already on, so the later comparison with it shows that the marks appear
  // only during the drag.
  const QImage before = board->Surface();
  Press(Centre(Square::G1));
  Move(Centre(Square::G1) + QPoint(-23, -31));
  ASSERT_TRUE(board->PieceImages().Dragging());
  EXPECT_EQ(middle(Square::F3), kalvoran::view::kTargetColour);
  EXPECT_EQ(middle(Square::H3), kalvoran::view::kTargetColour);
  // g3 is empty but no knight move from g1 reaches it, so it must stay plain; marking every empty
  // square would fail here.
  EXPECT_EQ(middle(Square::G3), kalvoran::platform::clGray);
  EXPECT_EQ(middle(Square::G1), kalvoran::platform::clGray) << "the piece travels, its square stays empty";
  Move(Centre(Square::G1));
  Release(Centre(Square::G1));  // back on its square: nothing played, the marks go
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(board->Surface(), before);
  Drag(Square::G1, Square::F3);
  EXPECT_EQ(events, std::vector<std::string>{"legal g1f3"});
  // The reference board does not have the aid switched on, so equality means that no mark is left
  // after the drop.
  EXPECT_EQ(board->Surface(), Expected());
}

// A press alone lifts nothing: until the pointer has gone the drag distance no piece is held, so
// the aid turned on meanwhile marks no targets.
TEST_F(ShownBoard, APressAloneHoldsNoPieceAndMarksNoTargets) {
  const QImage before = board->Surface();
  Press(Centre(Square::G1));
  ASSERT_TRUE(board->Dragging());
  board->SetShowTargets(true);
  EXPECT_EQ(board->HeldSquare(), Square::None);
  EXPECT_EQ(board->Surface(), before);
  Release(Centre(Square::G1));
}

TEST_F(ShownBoard, AClickOnAPieceIsAnIllegalMoveThatChangesNoPixel) {
  const QImage before = board->Surface();
  Press(Centre(Square::E2));
  Release(Centre(Square::E2));
  EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
  EXPECT_EQ(board->Surface(), before);
  EXPECT_EQ(board->DragFromSquare(), Square::E2);
  EXPECT_EQ(board->Position().toStdString(), kalvoran::rules::kStartPosition);
  EXPECT_TRUE(board->WhiteToMove());
  ExpectNoDragLeft();
  // The square of that press still shows its pawn when a mark comes and goes on it.
  board->SetHint(Square::E2, Square::E4);
  board->SetHint(Square::None, Square::None);
  EXPECT_EQ(board->Surface(), before);
}

TEST_F(ShownBoard, DroppingAPieceBackOnItsSquarePlaysNothingAndRaisesNothing) {
  const QImage before = board->Surface();
  Press(Centre(Square::D2));
  // Leaving the square first makes this a real drag; without it the release would count as a click
  // and raise the illegal move.
  Move(Centre(Square::D4));
  Move(Centre(Square::D2));
  EXPECT_EQ(DragCursorShape(), Qt::DragMoveCursor);
  Release(Centre(Square::D2));
  EXPECT_TRUE(events.empty());
  // The drop itself is accepted and recorded, with origin and target the same; only the move is
  // left out.
  EXPECT_EQ(board->DropSquare(), Square::D2);
  EXPECT_EQ(board->Surface(), before);
  EXPECT_TRUE(board->WhiteToMove());
  ExpectNoDragLeft();
}

TEST_F(ShownBoard, APieceOfTheSideNotToMoveIsRefusedEverywhereButOnItsOwnSquare) {
  const QImage before = board->Surface();
  Press(Centre(Square::E7));
  // The order matters: the pointer returns to e7 in the middle and leaves again, so the cursor has
  // to change both ways and cannot just keep its first answer. The pointer also goes over the
  // frame and outside the board, where the drag must still follow it.
  const struct {
    QPoint at;
    Qt::CursorShape cursor;
  } passes[] = {
      {Centre(Square::E6), Qt::ForbiddenCursor}, {Centre(Square::E5), Qt::ForbiddenCursor},
      {Centre(Square::D6), Qt::ForbiddenCursor}, {Centre(Square::E2), Qt::ForbiddenCursor},
      {QPoint(5, 5), Qt::ForbiddenCursor},  // the frame
      {Centre(Square::E7), Qt::DragMoveCursor},  {Centre(Square::F6), Qt::ForbiddenCursor},
      {QPoint(500, 200), Qt::ForbiddenCursor},  // beside the board
      {Centre(Square::E5), Qt::ForbiddenCursor},
  };
  for (const auto& pass : passes) {
    Move(pass.at);
    EXPECT_EQ(DragCursorShape(), pass.cursor) << pass.at.x() << "," << pass.at.y();
  }
  Release(Centre(Square::E5));
  EXPECT_EQ(events, std::vector<std::string>{"illegal e7"});
  EXPECT_EQ(board->Surface(), before);
  ExpectNoDragLeft();
}

TEST_F(ShownBoard, PressesPickUpTheSquareUnderThePointer) {
  // The points lie at the edges of the geometry. The frame is 24 wide, so x = 63 is the last pixel
  // of file a and x = 64 the first of file b; y = 269 gives (269 - 24) / 40 = 6, the seventh row
  // from the top, rank 2. (200, 200) falls on e4, which is empty at the start.
  const struct {
    bool turned;
    QPoint at;
    Square picked;  // None: nothing is picked up and nothing is raised
  } cases[] = {
      {true, {29, 29}, Square::H1},   {false, {29, 29}, Square::A8}, {false, {64, 269}, Square::B2},
      {false, {63, 269}, Square::A2}, {true, {5, 5}, Square::None},  {false, {200, 200}, Square::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << (c.turned ? " turned" : ""));
    board->SetWhiteOnTop(c.turned);
    // Cleared for each case, since otherwise a press that picks up nothing would still show the
    // square of the case before.
    board->SetDragFromSquare(Square::None);
    events.clear();
    Press(c.at);
    Release(c.at);
    EXPECT_EQ(board->DragFromSquare(), c.picked);
    EXPECT_EQ(events, c.picked == Square::None ? std::vector<std::string>{}
                                               : std::vector<std::string>{"illegal " + Name(c.picked)});
  }
}

TEST_F(ShownBoard, EscapeAndTheLossOfThePointerPutThePieceBack) {
  const struct {
    const char* what;
    std::function<void()> end;
  } cases[] = {
      {"Escape", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
      {"window deactivated",
       [&] {
         QEvent deactivate(QEvent::WindowDeactivate);
         QApplication::sendEvent(&window, &deactivate);
       }},
      {"release missed",
       [&] {
         const QPoint p = Centre(Square::E3);
         QMouseEvent move(QEvent::MouseMove, p, board->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(board, &move);
       }},
      {"board disabled", [&] { board->SetEnabled(false); }},
  };
  // A key preview of the window, as the main window has one: Escape during a drag is the
  // drag's and never reaches it.
  EscapeCounter preview;
  qApp->installEventFilter(&preview);
  const QImage before = board->Surface();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    Press(Centre(Square::E2));
    Move(Centre(Square::E4));
    ASSERT_TRUE(board->PieceImages().Dragging());
    c.end();
    EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
    ExpectNoDragLeft();
    board->SetEnabled(true);
    Release(Centre(Square::E4));  // the button comes up later: an ordinary release
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(board->Surface(), before);
    EXPECT_TRUE(board->WhiteToMove());
  }
  EXPECT_EQ(preview.count, 0);
  qApp->removeEventFilter(&preview);
}

TEST_F(ShownBoard, OnlyTheLeftOrTheRightButtonDrops) {
  const QImage before = board->Surface();
  // A drag can be started with the middle button but not completed with it, and a middle click
  // during a left drag ends that drag as refused, even though e4 would be a legal target.
  const struct {
    const char* what;
    Qt::MouseButton drags;
    std::function<void()> end;
  } cases[] = {
      {"middle button drag", Qt::MiddleButton, [&] { Release(Centre(Square::E4), Qt::MiddleButton); }},
      {"middle button clicked during a left drag", Qt::LeftButton,
       [&] {
         Press(Centre(Square::E4), Qt::MiddleButton);
         Release(Centre(Square::E4), Qt::MiddleButton);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    Press(Centre(Square::E2), c.drags);
    Move(Centre(Square::E3));
    Move(Centre(Square::E4));
    ASSERT_TRUE(board->PieceImages().Dragging());
    c.end();
    EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
    ExpectNoDragLeft();
    // In the second case the left button is still down and must come up before the test ends; in
    // the first the middle button is up already.
    if (c.drags != Qt::MiddleButton) Release(Centre(Square::E4), c.drags);  // an ordinary release now
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(board->Surface(), before);
    // The length is given, so the text need not end in a zero; 64 is eight ranks of eight letters.
    EXPECT_EQ(board->Position(), QString::fromLatin1(kalvoran::rules::kStartPosition.data(), 64));
    EXPECT_TRUE(board->WhiteToMove());
  }
}

TEST_F(ShownBoard, TheBaseEventsComeFirst) {
  // One list for all handlers, so the comparison checks the order between them and not just that
  // each was raised.
  std::vector<std::string> order;
  board->OnMouseDown = [&](QObject* sender, kalvoran::platform::MouseButton, kalvoran::platform::ShiftState, int, int) {
    EXPECT_EQ(sender, board);
    // Raised before the board's own handling: the press has not picked up e2 yet.
    order.push_back("MouseDown from " + Name(board->DragFromSquare()));
  };
  board->OnStartDrag = [&](QObject*) { order.push_back("StartDrag"); };
  board->OnDragOver = [&](QObject*, QObject* source, int, int, kalvoran::platform::DragState, bool& accept) {
    EXPECT_EQ(source, board);
    EXPECT_TRUE(accept);  // the base starts from "accepted" when a handler is assigned
    accept = false;       // and leaves the decision to the board's own rule
    // A drag passes over the board several times; repeats are folded into one entry so the
    // expected list does not depend on how many moves were sent. back() needs a non-empty list,
    // which the press and the drag start have provided by then.
    if (order.back() != "DragOver") order.push_back("DragOver");
  };
  board->OnDragDrop = [&](QObject*, QObject*, int, int) {
    // The drop square is still a1 here, so this handler runs before the board stores the new
    // target and plays the move.
    order.push_back("DragDrop to " + Name(board->DropSquare()));
  };
  board->OnEndDrag = [&](QObject*, QObject* target, int, int) {
    order.push_back(target == board ? "EndDrag on board" : "EndDrag cancelled");
  };
  board->OnLegalMove = [&](QObject*, Square, Square) { order.push_back("LegalMove"); };
  // a1 is neither end of the drag, so a handler that sees it was called before the board updated
  // its own fields.
  board->SetDragFromSquare(Square::A1);
  board->SetDropSquare(Square::A1);
  Drag(Square::E2, Square::E4);
  EXPECT_EQ(order, (std::vector<std::string>{"MouseDown from a1", "StartDrag", "DragOver", "DragDrop to a1",
                                             "LegalMove", "EndDrag on board"}));
}

TEST_F(ShownBoard, ADropThatAHandlerAcceptsButTheRulesRefusePutsThePieceBack) {
  // Left open by the drag rules: the move is refused by the move execution; the piece must not
  // stay invisible, and the person is told as for any refused drop.
  board->OnDragOver = [](QObject*, QObject*, int, int, kalvoran::platform::DragState, bool&) {};  // accepts all
  const QImage before = board->Surface();
  // The handler leaves the flag at true, so the drop on e5 is let through and the pawn's
  // three-square advance fails only when the move is executed.
  Drag(Square::E2, Square::E5);
  EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
  EXPECT_EQ(board->Surface(), before);
  Press(Centre(Square::G1));
  Move(QPoint(5, 300));  // the frame
  Release(QPoint(5, 300));
  EXPECT_EQ(events, (std::vector<std::string>{"illegal e2", "illegal g1"}));
  EXPECT_EQ(board->Surface(), before);
  ExpectNoDragLeft();
}

TEST_F(ShownBoard, AComputerMoveDuringADragIsDrawnAtOnceAndTheDragGoesOn) {
  Press(Centre(Square::E7));  // Black's pawn while White is to move
  Move(Centre(Square::E6));
  ASSERT_TRUE(board->PieceImages().Dragging());
  // The redraw for the new position would conflict with a piece already lifted off the surface, so
  // the image is dropped here while the drag itself stays alive.
  ASSERT_TRUE(board->ExecuteMove(Square::E2, Square::E4));  // as the engine's report would
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(board->PieceImages().Dragging());
  EXPECT_EQ(board->PieceImages().FloatingWidget(), nullptr);
  Move(Centre(Square::E5));  // the next pass over the board lifts the piece anew
  EXPECT_TRUE(board->PieceImages().Dragging());
  EXPECT_EQ(DragCursorShape(), Qt::DragMoveCursor);  // now Black is to move
  Release(Centre(Square::E5));
  // The drag began when the pawn could not move and still ends in a legal move: the rule is asked
  // with the position at the time of the pass and the drop, not at the press.
  EXPECT_EQ(events, (std::vector<std::string>{"legal e2e4", "legal e7e5"}));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(board->Surface(), Expected());
  ExpectNoDragLeft();
}

TEST_F(ShownBoard, WhileTheEngineThinksEveryDropIsRefusedEvenOnTheOrigin) {
  board->SetSearchDepth(8);  // long enough to drag a piece around meanwhile
  board->SetComputerPlaysWhite(true);
  QElapsedTimer waited;
  waited.start();
  while (!board->Thinking() && waited.elapsed() < 5000) kalvoran::platform::WaitForMessages(5);
  ASSERT_TRUE(board->Thinking());
  Press(Centre(Square::E2));
  Move(Centre(Square::E4));
  EXPECT_EQ(DragCursorShape(), Qt::ForbiddenCursor);
  Move(Centre(Square::E2));
  EXPECT_EQ(DragCursorShape(), Qt::ForbiddenCursor);
  // With no search running, a drop on the origin raises nothing; here it is refused and reported
  // like any other.
  Release(Centre(Square::E2));
  // Read before the engine is halted, since halting ends the search. The halt comes before the
  // ASSERT so that a failure does not leave the search running.
  const bool stillThinking = board->Thinking();
  board->HaltEngine();
  ASSERT_TRUE(stillThinking) << "the search ended before the drag did; the test proves nothing";
  EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
  EXPECT_TRUE(board->WhiteToMove());
}

// --- Resizing by the corner ----------------------------------------------------------------------

TEST_F(ShownBoard, TheCornerResizesTheBoard) {
  // The sizes full redraws started from: the width the resize set, before the squaring.
  std::vector<QSize> paintedFrom;
  board->OnPaint = [&](QObject*) { paintedFrom.push_back(board->size()); };
  const auto painted = [&](QSize size) {
    return std::find(paintedFrom.begin(), paintedFrom.end(), size) != paintedFrom.end();
  };
  board->SetResizable(true);
  board->SetCursor(kalvoran::platform::ControlCursor::HandPoint);
  Move({357, 357});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::HandPoint);
  Move({358, 358});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::SizeNWSE);
  EXPECT_EQ(board->cursor().shape(), Qt::SizeFDiagCursor);
  EXPECT_EQ(board->SavedCursor(), kalvoran::platform::ControlCursor::HandPoint);
  Move({357, 358});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::HandPoint);
  Move({358, 357});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::HandPoint);

  Move({362, 362});
  Press({362, 362});
  EXPECT_EQ(board->DragFromSquare(), Square::None);  // the frame: no piece picked up
  Move({368, 368});                                  // still the corner, and still 368 wide
  EXPECT_TRUE(board->Resizing());
  EXPECT_TRUE(paintedFrom.empty());
  Move({500, 480});
  Settle();
  EXPECT_TRUE(painted(QSize(500, 368)));  // only the width was set
  EXPECT_EQ(board->SizeOfSquare(), 48);
  EXPECT_EQ(board->size(), QSize(432, 432));
  Move({480, 501});  // the farther of the two follows the pointer
  Settle();
  EXPECT_TRUE(painted(QSize(501, 432)));
  EXPECT_EQ(board->SizeOfSquare(), 52);
  EXPECT_EQ(board->size(), QSize(464, 464));
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::SizeNWSE);  // outside the corner, still resizing
  Release({480, 501});
  EXPECT_FALSE(board->Resizing());
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::SizeNWSE);
  Move({200, 200});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::HandPoint);

  // The bounds hold.
  board->SetResizeMaxSize(480);
  Move({460, 460});
  Press({460, 460});
  Move({464, 464});
  Move({620, 620});
  Settle();
  EXPECT_TRUE(painted(QSize(480, 464)));
  Move({10, 10});
  Settle();
  EXPECT_TRUE(painted(QSize(100, 472)));
  Release({10, 10});
  Settle();

  // Only the left button resizes.
  const int side = board->Width();
  Move({side - 2, side - 2});
  Press({side - 2, side - 2}, Qt::RightButton);
  Move({side, side});
  Move({300, 300});
  EXPECT_FALSE(board->Resizing());
  EXPECT_EQ(board->Width(), side);
  Release({300, 300}, Qt::RightButton);
}

TEST_F(ShownBoard, WithoutResizableTheCornerIsPlain) {
  // 360 lies inside the corner zone of a resizable board, so the same gestures as above must now
  // leave cursor and width alone.
  Move({360, 360});
  EXPECT_EQ(board->Cursor(), kalvoran::platform::ControlCursor::Default);
  Press({360, 360});
  Move({361, 361});
  Move({450, 450});
  EXPECT_EQ(board->Width(), 368);
  Release({450, 450});
  EXPECT_FALSE(board->Resizing());
}

// --- Sliding moves ---------------------------------------------------------------------------------

// The corners a straight path visits: from `a` towards `b` one pixel per step along each axis
// in turn (only for horizontal, vertical and exact diagonal lines).
std::vector<QPoint> Line(QPoint a, QPoint b) {
  std::vector<QPoint> points;
  // The sign of the distance on each axis. The loop stops only on meeting b exactly, so a line
  // that is not straight or exactly diagonal would never end; equal points give a single entry.
  const QPoint d(b.x() > a.x() ? 1 : b.x() < a.x() ? -1 : 0, b.y() > a.y() ? 1 : b.y() < a.y() ? -1 : 0);
  for (QPoint p = a;; p += d) {
    points.push_back(p);
    if (p == b) break;
  }
  return points;
}

// The point where two lines meet stays in twice, matching a slide that shows its turning point at
// the end of one leg and the start of the next.
std::vector<QPoint> Concat(std::vector<QPoint> a, const std::vector<QPoint>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ShownBoard, SlidesFollowTheirPathsPixelByPixel) {
  const QString lone =
      Ranks({"       k", "        ", "        ", "        ", "        ", "        ", "        ", "R B K   "});
  const struct {
    const char* what;
    QString position;
    bool whiteToMove, turned;
    Square from, to;
    // Image corners in window coordinates: a8 is at 24 on the board and the board at 16 in the
    // window, so its corner is (40, 40).
    std::vector<QPoint> path;
  } cases[] = {
      {"knight g8-f6: along the row, then down the column", "init", false, false, Square::G8, Square::F6,
       Concat(Line({280, 40}, {240, 40}), Line({240, 40}, {240, 120}))},
      {"the same knight on a turned board", "init", false, true, Square::G8, Square::F6,
       Concat(Line({80, 320}, {120, 320}), Line({120, 320}, {120, 240}))},
      {"a rook across the board", lone, true, false, Square::A1, Square::A8, Line({40, 320}, {40, 40})},
      {"a bishop on its diagonal", lone, true, false, Square::C1, Square::H6, Line({120, 320}, {320, 120})},
      {"the king castling",
       Ranks({"r   k  r", "        ", "        ", "        ", "        ", "        ", "        ", "R   K  R"}), true,
       false, Square::E1, Square::G1, Line({200, 320}, {280, 320})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board->SetWhiteOnTop(c.turned);
    board->SetPosition(c.position);
    board->SetWhiteToMove(c.whiteToMove);
    // Set for each case because the castling case depends on it; the other moves do not.
    board->SetCastlingAllowed(CanStillCastle::All);
    steps.clear();
    std::vector<QPoint> shown;
    TChessBrdTestSeam::SetSlideStepHook(*board, [&](const kalvoran::view::SlideStep& step) {
      steps.push_back(step);
      // Every step is on the screen: the image floats over the window at the step's place.
      const QWidget* floating = board->PieceImages().FloatingWidget();
      ASSERT_NE(floating, nullptr);
      EXPECT_EQ(floating->parentWidget(), &window);
      EXPECT_TRUE(floating->isVisible());
      shown.push_back(floating->pos());
    });
    ASSERT_TRUE(board->ExecuteMove(c.from, c.to));
    std::vector<QPoint> path;
    // The reported steps and the places where the widget really stood are compared with the same
    // path, so a step that is reported but not shown fails.
    for (const kalvoran::view::SlideStep& s : steps) path.push_back({s.x, s.y});
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(shown, c.path);
    ExpectNoDragLeft();
    EXPECT_EQ(board->Surface(), Expected());
  }
  // The last hook refers to the list of its loop round, which no longer exists, so it is taken out
  // before anything can slide again.
  TChessBrdTestSeam::SetSlideStepHook(*board, nullptr);
  EXPECT_EQ(Line({40, 320}, {40, 40}).size(), 281u);
}

TEST_F(ShownBoard, EveryStepLastsLongerThanTheDelay) {
  constexpr int kDelay = 2;
  board->SetAnimationDelay(kDelay);
  ASSERT_TRUE(board->ExecuteMove(Square::E2, Square::E3));
  ASSERT_EQ(steps.size(), 41u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Readings are whole ticks, so a difference of 2 can be little more than one tick of real
    // time. A difference of 3 proves that more than the delay of 2 has passed.
    EXPECT_GE(kalvoran::platform::TicksBetween(steps[i].startTick, steps[i].endTick), kDelay + 1u) << i;
    if (i > 0) {
      // Both spans are measured from the start of the previous step, so lengths are compared and
      // not raw tick values.
      EXPECT_LE(kalvoran::platform::TicksBetween(steps[i - 1].startTick, steps[i - 1].endTick),
                kalvoran::platform::TicksBetween(steps[i - 1].startTick, steps[i].startTick))
          << "step " << i << " began before the previous one had ended";
    }
  }
  // Without a delay no step waits.
  board->SetAnimationDelay(0);
  steps.clear();
  ASSERT_TRUE(board->ExecuteMove(Square::E7, Square::E6));
  ASSERT_EQ(steps.size(), 41u);
  for (const kalvoran::view::SlideStep& s : steps) EXPECT_EQ(s.endTick, s.startTick);
}

TEST_F(ShownBoard, NoSlideWithoutAnimationOrForTheMoveJustDropped) {
  board->SetAnimateMoves(false);
  ASSERT_TRUE(board->ExecuteMove(Square::E2, Square::E4));
  board->SetAnimateMoves(true);
  board->SetDragFromSquare(Square::E7);
  board->SetDropSquare(Square::E5);
  ASSERT_TRUE(board->ExecuteMove(Square::E7, Square::E5));  // the squares of the last drop
  EXPECT_TRUE(steps.empty());
  ASSERT_TRUE(board->ExecuteMove(Square::G1, Square::F3));
  EXPECT_EQ(steps.size(), 122u);  // 3·S + 2 for a knight
  EXPECT_EQ(board->Surface(), Expected());
  // Only both squares of the last drop spare the slide; one of them in common does not.
  const struct {
    Square from, to, dragFrom, drop;
  } shared[] = {{Square::B8, Square::C6, Square::B8, Square::D7}, {Square::F1, Square::C4, Square::E2, Square::C4}};
  for (const auto& c : shared) {
    steps.clear();
    board->SetDragFromSquare(c.dragFrom);
    board->SetDropSquare(c.drop);
    ASSERT_TRUE(board->ExecuteMove(c.from, c.to));
    EXPECT_FALSE(steps.empty()) << Name(c.from) << Name(c.to);
  }
  EXPECT_EQ(board->Surface(), Expected());
}

TEST_F(ShownBoard, WhileTheImageSlidesTheBoardShowsThePositionBeforeTheMove) {
  // Rook a1 takes the knight on a4; then Black castles short.
  board->SetPosition(
      Ranks({"    k  r", "        ", "        ", "        ", "n       ", "        ", "        ", "R   K   "}));
  const QImage before = board->Surface();
  const auto area = [&](const QImage& image, Square s) {
    return image.copy(QRect(board->SquareTopLeft(s), QSize(40, 40)));
  };
  std::size_t checked = 0;
  TChessBrdTestSeam::SetSlideStepHook(*board, [&](const kalvoran::view::SlideStep&) {
    // The rook covers three squares in 121 steps, so this one is halfway, with the image clear of
    // both a1 and a4. Checking once keeps the pixel comparison from running at each step.
    if (checked++ != 60) return;
    const QImage now = board->Surface();
    const QImage a1 = area(now, Square::A1);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(a1.pixel(x, y), kalvoran::platform::clGray);  // the rook has left
    EXPECT_EQ(area(now, Square::A4), area(before, Square::A4));                            // the knight still there
  });
  ASSERT_TRUE(board->ExecuteMove(Square::A1, Square::A4));
  EXPECT_EQ(checked, 121u);

  checked = 0;
  // Taken anew because the rook's capture has changed the board since the first picture.
  const QImage beforeCastling = board->Surface();
  TChessBrdTestSeam::SetSlideStepHook(*board, [&](const kalvoran::view::SlideStep&) {
    // The middle of the king's 81 steps. The rook on h8 must not move before the king has arrived.
    if (checked++ != 40) return;
    EXPECT_EQ(area(board->Surface(), Square::H8), area(beforeCastling, Square::H8));  // the rook waits
  });
  ASSERT_TRUE(board->ExecuteMove(Square::E8, Square::G8));
  EXPECT_EQ(checked, 81u);  // the king only: 2·S + 1
  EXPECT_EQ(board->Game().PieceAt(Square::F8), 'r');
  EXPECT_EQ(board->Surface(), Expected());
}

TEST_F(ShownBoard, NothingElseRunsWhileThePieceSlides) {
  board->SetAnimationDelay(1);
  bool timerRan = false;
  // A zero timer fires on the next pass of the event loop, so it shows whether the slide lets the
  // loop run between its steps.
  QTimer::singleShot(0, [&] { timerRan = true; });
  const QPoint e7 = Centre(Square::E7);
  // Posted, not sent, so it waits in the queue; Qt takes ownership of a posted event, which is why
  // it is made with new.
  QCoreApplication::postEvent(board, new QMouseEvent(QEvent::MouseButtonPress, e7, board->mapToGlobal(e7),
                                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  int paints = 0;
  board->OnPaint = [&](QObject*) { ++paints; };
  int stepsSeen = 0;
  TChessBrdTestSeam::SetSlideStepHook(*board, [&](const kalvoran::view::SlideStep&) {
    ++stepsSeen;
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(board->DragFromSquare(), Square::None);  // the press waits
    EXPECT_EQ(paints, 0);
    board->update();  // a repaint request waits too
  });
  ASSERT_TRUE(board->ExecuteMove(Square::E2, Square::E4));
  EXPECT_EQ(stepsSeen, 81);
  Settle();
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(board->DragFromSquare(), Square::E7);  // handled afterwards
  EXPECT_GE(paints, 2);                            // the move's own OnPaint and the repaint that waited
  // The press handled in between has no release, so the drag it started is ended here before the
  // window is destroyed.
  board->EndDrag(false);
}

TEST_F(ShownBoard, TheComputerAnswersAPersonsDropWithASlide) {
  board->SetComputerPlaysBlack(true);
  Drag(Square::E2, Square::E4);
  QElapsedTimer waited;
  waited.start();
  while (events.size() < 2 && waited.elapsed() < 10000) kalvoran::platform::WaitForMessages(50);
  // Halted before the first ASSERT, which would leave the test on failure with the engine still at
  // work.
  board->HaltEngine();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "legal e2e4");
  // The person's drop does not slide, so whatever steps were recorded belong to the reply.
  ASSERT_FALSE(steps.empty());
  // The reply slid from the corner of its origin square.
  const Square replyFrom = lastFrom;
  // Steps are in window coordinates and the square in board coordinates; 16 is the board's offset
  // in the window.
  EXPECT_EQ(QPoint(steps.front().x, steps.front().y), board->SquareTopLeft(replyFrom) + QPoint(16, 16));
  EXPECT_EQ(board->Surface(), Expected());
}

}  // namespace

// Playing with the keyboard: the focus frame and its keys, picking pieces up and putting them
// down, and typed moves, on a board shown in a window and driven by key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"
#include "board/notation/Fen.h"
#include "platform/thread/Thread.h"
#include "tests/board/EscapeCounter.h"

using kalvoran::platform::ComponentState::Designing;

namespace {
using kalvoran::rules::Square;
namespace view = kalvoran::view;

std::string Name(Square s) { return kalvoran::rules::SquareName(s); }

// A white pawn on e7 with e8 empty and both kings on the a-file, so that e7e8 is a plain promotion
// without capture or check to the mover. The typed cases differ in how they name the new piece.
constexpr const char* kPromotion = "8/4P3/k7/8/8/8/8/K7 w - -";

// Shows the window, active, and waits for the board's first paint; true when both came.
bool ShownAndPainted(QWidget& window, const TChessBrd& board) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  QElapsedTimer waited;
  waited.start();
  while (!board.FirstPaintDone() && waited.elapsed() < 5000) QApplication::processEvents();
  return board.FirstPaintDone();
}

// A board in a window behind a line edit (so that Tab leads from one to the other), painted and
// focused, with its events recorded.
struct KeyboardBoard : testing::Test {
  // The records outlive the window: closing it takes the focus from the board, which still
  // reports a typed text it gives up then.
  std::vector<std::string> events;
  std::vector<std::string> typed;
  std::vector<std::string> refusals;
  int slideSteps = 0;
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  TChessBrd* board = new TChessBrd(&window);

  KeyboardBoard() {
    window.resize(640, 640);
    before->setGeometry(400, 0, 100, 20);
    board->SetLeft(16);
    board->SetTop(16);
    board->OnLegalMove = [this](QObject*, Square from, Square to) {
      events.push_back("legal " + Name(from) + Name(to));
    };
    board->OnIllegalMove = [this](QObject*, Square square) { events.push_back("illegal " + Name(square)); };
    board->OnMovePlayed = [this](QObject*, const kalvoran::board::MovePlayed& move) {
      events.push_back("played " + move.san);
    };
    board->OnTypedText = [this](QObject*, const QString& text) { typed.push_back(text.toStdString()); };
    board->OnTypedMoveRefused = [this](QObject*, const QString& text) { refusals.push_back(text.toStdString()); };
    TChessBrdTestSeam::SetSlideStepHook(*board, [this](const view::SlideStep&) { ++slideSteps; });
    EXPECT_TRUE(ShownAndPainted(window, *board));
    before->setFocus();
    Key(Qt::Key_Tab, before);
    EXPECT_TRUE(board->hasFocus());
  }

  // The key goes to the board unless another widget is named. It takes an int so that Keys() and
  // the tables of the tests can pass their values straight in.
  void Key(int key, QWidget* to = nullptr) { QTest::keyClick(to ? to : board, static_cast<Qt::Key>(key)); }
  void Keys(std::initializer_list<int> keys) {
    for (int key : keys) Key(key);
  }
  void Type(const char* text) { QTest::keyClicks(board, QString::fromUtf8(text)); }
  // Moves the focus frame to `square` from wherever it is (the board unturned).
  void GoTo(Square square) {
    // Home and PageUp lead to a8 from any square, which makes the rest a simple count: for e2,
    // four steps right from file 1 to 5, then six down from rank 8 to 2. With White on top the
    // same keys would end elsewhere.
    Keys({Qt::Key_Home, Qt::Key_PageUp});
    for (int i = 1; i < kalvoran::rules::FileOfSquare(square); ++i) Key(Qt::Key_Right);
    for (int i = 8; i > kalvoran::rules::RankOfSquare(square); --i) Key(Qt::Key_Down);
  }
  // Puts the position on the board as a game without moves. The ASSERT macros need a function
  // returning void, and a failure leaves this helper, not the test that called it.
  void LoadPosition(const char* fen) {
    std::string error;
    const auto position = kalvoran::notation::ParseFen(fen, error);
    ASSERT_TRUE(position) << error;
    ASSERT_TRUE(board->LoadGame(*position, {}));
  }
  QRgb PixelIn(Square square, int x, int y) const {
    return board->Surface().pixel(board->SquareTopLeft(square) + QPoint(x, y));
  }
  // The picture of a board without the focus for the board's present position.
  QImage Expected() const {
    // A second board gets just the position and the orientation, nothing of the focus, held piece,
    // typed text or marks. Comparing whole pictures with it therefore finds any frame, tint or
    // mark left behind. Tests move the focus away first, since the frame would make the pictures
    // differ.
    TChessBrd reference(nullptr, Designing);
    reference.SetPosition(board->Position());
    reference.SetWhiteOnTop(board->WhiteOnTop());
    return reference.Surface();
  }
};

TEST_F(KeyboardBoard, TheFrameShowsOnlyWhileTheBoardHasTheFocus) {
  EXPECT_EQ(board->KeyboardSquare(), Square::A1);  // bottom left as the screen shows it
  // The frame has two colours, one inside the other: the outer one begins at the square's edge,
  // and two pixels further in the inner one has taken over.
  EXPECT_EQ(PixelIn(Square::A1, 0, 0), view::kFocusOuterColour);
  EXPECT_EQ(PixelIn(Square::A1, 2, 2), view::kFocusInnerColour);
  QTest::keyClick(board, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
  EXPECT_EQ(board->Surface(), Expected());
  // A click does not take the focus: mouse play looks as it always did.
  QTest::mouseClick(&window, Qt::LeftButton, {}, board->mapTo(&window, QPoint(100, 100)));
  EXPECT_TRUE(before->hasFocus());
  EXPECT_EQ(board->Surface(), Expected());
}

TEST(KeyboardFocus, AFocusTheWindowGivesByItselfShowsNoFrameUntilAKeyIsPressed) {
  QWidget window;
  auto* board = new TChessBrd(&window);
  ASSERT_TRUE(ShownAndPainted(window, *board));
  ASSERT_TRUE(board->hasFocus());  // the only control that takes the focus
  TChessBrd reference(nullptr, Designing);
  reference.SetPosition(board->Position());  // painted by the setter
  EXPECT_EQ(board->Surface(), reference.Surface());
  QTest::keyClick(board, Qt::Key_Right);
  EXPECT_EQ(board->KeyboardSquare(), Square::B1);
  EXPECT_EQ(board->Surface().pixel(board->SquareTopLeft(Square::B1)), view::kFocusOuterColour);
}

// A turned board's frame starts bottom left as the screen shows it, on h8. A popup that opens and
// closes (a menu) gives the focus back without a step of the user: still no frame until a key.
TEST(KeyboardFocus, ATurnedBoardStartsOnH8AndAPopupShowsNoFrame) {
  QWidget window;
  auto* board = new TChessBrd(&window);
  board->SetWhiteOnTop(true);
  ASSERT_TRUE(ShownAndPainted(window, *board));
  ASSERT_TRUE(board->hasFocus());
  EXPECT_EQ(board->KeyboardSquare(), Square::H8);
  const QImage unframed = board->Surface();
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(board, &out);
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(board, &in);
    EXPECT_EQ(board->Surface(), unframed) << reason;
  }
  QTest::keyClick(board, Qt::Key_Right);  // the screen's right: towards the a-file
  EXPECT_EQ(board->KeyboardSquare(), Square::G8);
  EXPECT_EQ(board->Surface().pixel(board->SquareTopLeft(Square::G8)), view::kFocusOuterColour);
}

TEST_F(KeyboardBoard, TheKeysMoveTheFrameAsTheScreenShowsTheBoard) {
  // Each row starts where the row before it ended, beginning at the bottom left. Turned, that
  // corner is h8, so Right leads to g8 and Up to g7. The rows that repeat a square, such as Right
  // on h2, show that the frame stops at the edge and does not wrap round.
  const struct {
    int key;
    Square unturned, turned;
  } steps[] = {
      {Qt::Key_Right, Square::B1, Square::G8},  {Qt::Key_Up, Square::B2, Square::G7},
      {Qt::Key_End, Square::H2, Square::A7},    {Qt::Key_Right, Square::H2, Square::A7},
      {Qt::Key_PageUp, Square::H8, Square::A1}, {Qt::Key_Up, Square::H8, Square::A1},
      {Qt::Key_Home, Square::A8, Square::H1},   {Qt::Key_Left, Square::A8, Square::H1},
      {Qt::Key_Down, Square::A7, Square::H2},   {Qt::Key_PageDown, Square::A1, Square::H8},
      {Qt::Key_Down, Square::A1, Square::H8},
  };
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "unturned");
    board->SetWhiteOnTop(turned);
    // Brings the frame to the bottom left of the screen in either orientation, the square from
    // which the table counts. The second pass would otherwise start where the first one left the
    // frame.
    Keys({Qt::Key_Home, Qt::Key_PageDown});
    EXPECT_EQ(board->KeyboardSquare(), turned ? Square::H8 : Square::A1);
    for (const auto& step : steps) {
      Key(step.key);
      const Square want = turned ? step.turned : step.unturned;
      // A wrong square would throw off the rows after it, so the test stops at the first one.
      ASSERT_EQ(board->KeyboardSquare(), want) << step.key;
      // The frame is drawn where the screen shows that square, and nowhere else.
      ASSERT_EQ(PixelIn(want, 1, 1), view::kFocusOuterColour);
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(board->Surface(), Expected());
    // Gives the focus back to the board for the next pass; the Tab above took it away to compare
    // the picture without the frame.
    QTest::keyClick(before, Qt::Key_Tab);
  }
  EXPECT_TRUE(events.empty());
}

// The focus that goes with the window or to a popup and comes back with it brings the frame back.
TEST_F(KeyboardBoard, TheFrameComesBackWithTheWindowAndAfterAPopup) {
  for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(board, &out);
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(board, &in);
    EXPECT_EQ(PixelIn(Square::A1, 0, 0), view::kFocusOuterColour) << reason;
  }
}

TEST_F(KeyboardBoard, EnterOrSpacePickAPieceUpAndPutItBack) {
  GoTo(Square::E2);
  // The presses come in pairs, up and back down, with the keys mixed: the key that picks up need
  // not be the one that puts back. Setting the piece down on its own square is no move, legal or
  // illegal, so the events stay empty.
  const struct {
    int key;
    bool held;
  } presses[] = {
      {Qt::Key_Return, true}, {Qt::Key_Space, false},     {Qt::Key_Space, true}, {Qt::Key_Enter, false},
      {Qt::Key_Space, true},  {Qt::Key_Backspace, false}, {Qt::Key_Space, true}, {Qt::Key_Escape, false},
  };
  for (const auto& press : presses) {
    Key(press.key);
    ASSERT_EQ(board->KeyboardPieceHeld(), press.held) << press.key;
    // Picked up, the piece stays on its tinted square.
    ASSERT_EQ(PixelIn(Square::E2, 5, 5), press.held ? view::kLiftedColour : kalvoran::platform::clSilver);
    // The untouched pawn on d2 serves as the pattern, so that the piece's own picture is checked
    // without writing its colour here.
    ASSERT_EQ(PixelIn(Square::E2, 20, 30), PixelIn(Square::D2, 20, 30));
  }
  // No piece of the side not to move, and nothing from an empty square.
  for (Square square : {Square::E7, Square::E4}) {
    GoTo(square);
    Key(Qt::Key_Return);
    EXPECT_FALSE(board->KeyboardPieceHeld()) << Name(square);
  }
  EXPECT_TRUE(events.empty());
  Key(Qt::Key_Tab);
  EXPECT_EQ(board->Surface(), Expected());
}

TEST_F(KeyboardBoard, APieceSetDownOnItsTargetIsPlayedAsADrop) {
  GoTo(Square::E2);
  Key(Qt::Key_Return);
  Keys({Qt::Key_Up, Qt::Key_Up});
  Key(Qt::Key_Space);
  EXPECT_EQ(events, (std::vector<std::string>{"legal e2e4", "played e4"}));
  // The piece is placed on its target at once, with no slide, as after a drop with the mouse.
  EXPECT_EQ(slideSteps, 0);
  EXPECT_EQ(board->DragFromSquare(), Square::E2);
  EXPECT_EQ(board->DropSquare(), Square::E4);
  EXPECT_FALSE(board->KeyboardPieceHeld());
  EXPECT_FALSE(board->WhiteToMove());
  EXPECT_EQ(board->KeyboardSquare(), Square::E4);
  Key(Qt::Key_Tab);
  EXPECT_EQ(board->Surface(), Expected());
}

// With Black to move only Black's pieces are picked up.
TEST_F(KeyboardBoard, BlackPicksUpOnlyItsOwnPieces) {
  ASSERT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
  events.clear();
  GoTo(Square::E4);
  Key(Qt::Key_Return);
  EXPECT_FALSE(board->KeyboardPieceHeld());
  GoTo(Square::E7);
  Key(Qt::Key_Return);
  ASSERT_TRUE(board->KeyboardPieceHeld());
  Keys({Qt::Key_Down, Qt::Key_Down});
  Key(Qt::Key_Space);
  EXPECT_EQ(events, (std::vector<std::string>{"legal e7e5", "played e5"}));
  EXPECT_TRUE(board->WhiteToMove());
}

TEST_F(KeyboardBoard, AnIllegalTargetIsRefusedAndThePieceStaysUp) {
  GoTo(Square::E2);
  Key(Qt::Key_Return);
  Keys({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up});
  Key(Qt::Key_Return);
  // The refusal names the square the piece came from, e2, and not the target e5 that the three
  // steps up had reached.
  EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
  EXPECT_TRUE(board->KeyboardPieceHeld());
  EXPECT_EQ(board->Position().toStdString(), kalvoran::rules::kStartPosition);
  // One step down from e5 is e4. Return now sets the piece down without a new pick-up, which works
  // because the refusal left it in hand.
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(events.back(), "played e4");
}

TEST_F(KeyboardBoard, AMoveMadeAnotherWayPutsAHeldPieceBack) {
  GoTo(Square::G1);
  Key(Qt::Key_Return);
  ASSERT_TRUE(board->KeyboardPieceHeld());
  ASSERT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
  EXPECT_FALSE(board->KeyboardPieceHeld());
  // g1 is a dark square, so its corner must be plain gray again and no longer the colour of a
  // lifted piece.
  EXPECT_EQ(PixelIn(Square::G1, 5, 5), kalvoran::platform::clGray);
}

TEST_F(KeyboardBoard, WhileTheEngineThinksKeyboardMovesAreRefused) {
  board->SetSearchDepth(8);
  board->SetComputerPlaysWhite(true);
  QElapsedTimer waited;
  waited.start();
  while (!board->Thinking() && waited.elapsed() < 5000) kalvoran::platform::WaitForMessages(5);
  ASSERT_TRUE(board->Thinking());
  GoTo(Square::E2);
  Key(Qt::Key_Return);
  Keys({Qt::Key_Up, Qt::Key_Up, Qt::Key_Return});
  Type("Sf3");
  Key(Qt::Key_Return);
  Type("xyz");  // a text that names no move says so, thinking or not
  Key(Qt::Key_Return);
  const bool stillThinking = board->Thinking();
  board->HaltEngine();
  ASSERT_TRUE(stillThinking) << "the search ended before the keys did; the test proves nothing";
  EXPECT_EQ(events, std::vector<std::string>{"illegal e2"});
  EXPECT_EQ(refusals, (std::vector<std::string>{"Zug „Sf3“: der Computer rechnet noch.", "Zug „xyz“ ist unbekannt."}));
  EXPECT_TRUE(board->WhiteToMove());
}

TEST_F(KeyboardBoard, TypedMovesOfEveryForm) {
  // The rows pair German piece letters (S, L, D, T) with English ones (N, B, Q, R), and cover
  // square pairs, captures, a check sign, and castling with zeros or with the letter O. Castling
  // is expected as the king's own move, so "0-0" gives e1g1. The piece is in upper case for White
  // and lower case for Black.
  const struct {
    const char* fen;
    const char* text;
    const char* move;
    char piece;  // on the target afterwards
  } cases[] = {
      {"startpos", "e4", "e2e4", 'P'},
      {"startpos", "Sf3", "g1f3", 'N'},
      {"startpos", "Nf3", "g1f3", 'N'},
      {"startpos", "g1f3", "g1f3", 'N'},
      {"rnbqkbnr/p1pppppp/8/1p6/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", "Lxb5", "f1b5", 'B'},
      {"rnbqkbnr/p1pppppp/8/1p6/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", "Bxb5", "f1b5", 'B'},
      {"4k3/8/8/8/8/8/8/Q3K3 w - -", "Dd1", "a1d1", 'Q'},
      {"3kr3/8/8/8/8/8/8/4R1K1 w - -", "Txe8+", "e1e8", 'R'},
      {kPromotion, "e8D", "e7e8", 'Q'},
      {kPromotion, "e8=D", "e7e8", 'Q'},
      {kPromotion, "e8=Q", "e7e8", 'Q'},
      {kPromotion, "e7e8q", "e7e8", 'Q'},
      {kPromotion, "e8S", "e7e8", 'N'},
      {kPromotion, "e7e8n", "e7e8", 'N'},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "0-0", "e1g1", 'K'},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "O-O-O", "e1c1", 'K'},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "Sc6", "b8c6", 'n'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LoadPosition(c.fen);
    // The lists gather over the whole test, so each case starts them afresh. The count of slide
    // steps is not reset: it must stay at zero through all the cases.
    events.clear();
    typed.clear();
    Type(c.text);
    Key(Qt::Key_Return);
    std::vector<std::string> prefixes;
    // Builds what the board should report after each key: "Sf3" gives "S", "Sf", "Sf3", and then
    // the empty text once Return has entered it.
    for (std::size_t n = 1; n <= std::strlen(c.text); ++n) prefixes.emplace_back(c.text, n);
    prefixes.emplace_back();
    EXPECT_EQ(typed, prefixes);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::string("legal ") + c.move);
    EXPECT_EQ(board->Game().PieceAt(kalvoran::rules::ParseSquare(std::string(c.move).substr(2))), c.piece);
    // A move that names its piece leaves the choice for later promotions as it was.
    EXPECT_EQ(board->PromotionPiece(), 'q');
    EXPECT_EQ(slideSteps, 0);
  }
  EXPECT_TRUE(refusals.empty());
}

TEST_F(KeyboardBoard, BackspaceTakesBackTheLastCharacterTyped) {
  Type("Sf4");
  Key(Qt::Key_Space);  // inside a typed move a blank means nothing: the rook under the frame stays
  EXPECT_FALSE(board->KeyboardPieceHeld());
  Key(Qt::Key_Backspace);
  Type("3");
  Key(Qt::Key_Return);
  EXPECT_EQ(typed, (std::vector<std::string>{"S", "Sf", "Sf4", "Sf", "Sf3", ""}));
  EXPECT_EQ(events.front(), "legal g1f3");
  // A typed move has twelve characters at most; further keys are not taken.
  typed.clear();
  Type("abcdefghijklmn");
  EXPECT_EQ(typed.size(), 12u);
  EXPECT_EQ(typed.back(), "abcdefghijkl");
}

// Escape is the board's only while a piece is held; otherwise it goes on to the window (which
// closes on it).
TEST_F(KeyboardBoard, EscapeGoesOnToTheWindowUnlessAPieceIsHeld) {
  EscapeCounter window_sees;
  window.installEventFilter(&window_sees);
  Key(Qt::Key_Escape);
  EXPECT_EQ(window_sees.count, 1);
  GoTo(Square::E2);
  Key(Qt::Key_Return);
  ASSERT_TRUE(board->KeyboardPieceHeld());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(board->KeyboardPieceHeld());
  EXPECT_EQ(window_sees.count, 1);
  window.removeEventFilter(&window_sees);
}

TEST_F(KeyboardBoard, ATypedMoveThatNamesNoSingleLegalMoveChangesNothing) {
  // Three different failures: the knights on b1 and f3 can both reach d2, so the message lists
  // both full spellings; Ke3 reads as a move, but the king on e1 cannot get there; "xyz" does not
  // read as a move.
  const struct {
    const char* fen;
    const char* text;
    const char* reason;
  } cases[] = {
      {"rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq -", "Sd2",
       "Zug „Sd2“ ist mehrdeutig: Sbd2 oder Sfd2."},
      {"startpos", "Ke3", "Zug „Ke3“ ist in dieser Stellung nicht erlaubt."},
      {"startpos", "xyz", "Zug „xyz“ ist unbekannt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LoadPosition(c.fen);
    const QString position = board->Position();
    // Taken from the board itself and not from Expected(), because the board keeps the focus from
    // here to the comparison.
    const QImage picture = board->Surface();
    events.clear();
    refusals.clear();
    Type(c.text);
    Key(Qt::Key_Return);
    EXPECT_EQ(refusals, std::vector<std::string>{c.reason});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(board->Position(), position);
    EXPECT_EQ(board->Surface(), picture);
    EXPECT_EQ(typed.back(), "");
  }
}

TEST_F(KeyboardBoard, LeavingTheBoardDropsTheTypedTextAndPutsThePieceBack) {
  // A piece is held and text is typed at the same time, so leaving has to clear both. As e4 would
  // be a legal move here, the empty list of events shows that the text is dropped and not entered.
  GoTo(Square::B1);
  Key(Qt::Key_Return);
  Type("e4");
  Key(Qt::Key_Tab);
  EXPECT_EQ(typed, (std::vector<std::string>{"e", "e4", ""}));
  EXPECT_FALSE(board->KeyboardPieceHeld());
  EXPECT_EQ(board->Surface(), Expected());
  EXPECT_TRUE(events.empty());
}

}  // namespace

// --- The learner's aids, as the board follows the game ------------------------------------------

namespace {
// Where each mark shows on a square (board/view/SquareMarks.h), in the square's pixels.
constexpr QPoint kCornerPixel(1, 1);    // the last move's triangle
constexpr QPoint kMiddlePixel(20, 20);  // the target's dot
// Halfway down the left side, where the bracket in the corner does not reach; kBracketPixel lies
// in that corner at the same distance from the side.
constexpr QPoint kBandPixel(5, 20);     // the capture frame
constexpr QPoint kBracketPixel(5, 5);   // the threat's bracket
constexpr QPoint kHintPixel(9, 20);     // the hint's frame
}  // namespace

TEST_F(KeyboardBoard, APieceHeldShowsItsTargetsAndCapturesOnlyWithTheAidOn) {
  // From e3 the knight has its full eight moves: seven to empty squares and one that takes the
  // pawn on d5. d4, right beside them, is no knight's move and stands for the unmarked squares.
  LoadPosition("4k3/8/8/3p4/8/4N3/8/4K3 w - -");
  auto pixel = [this](Square square, QPoint at) { return PixelIn(square, at.x(), at.y()); };
  GoTo(Square::E3);
  Key(Qt::Key_Return);
  EXPECT_NE(pixel(Square::C4, kMiddlePixel), view::kTargetColour) << "off by default";
  Key(Qt::Key_Escape);
  board->SetShowTargets(true);
  Key(Qt::Key_Return);
  for (Square target : {Square::C2, Square::C4, Square::D1, Square::F1, Square::F5, Square::G2, Square::G4})
    EXPECT_EQ(pixel(target, kMiddlePixel), view::kTargetColour) << Name(target);
  EXPECT_EQ(pixel(Square::D5, kBandPixel), view::kTargetColour) << "a capture: its frame";
  EXPECT_NE(pixel(Square::D5, kMiddlePixel), view::kTargetColour) << "the pawn stays whole";
  EXPECT_NE(pixel(Square::D4, kMiddlePixel), view::kTargetColour);
  // Put back, the marks go.
  Key(Qt::Key_Escape);
  Key(Qt::Key_Tab);
  EXPECT_EQ(board->Surface(), Expected());
}

TEST_F(KeyboardBoard, TheLastMoveFollowsMovesAndNavigation) {
  // The focus frame colours this same pixel on its own square, so the moves played here stay away
  // from a1, where the frame begins.
  auto marked = [this](Square square) {
    return PixelIn(square, kCornerPixel.x(), kCornerPixel.y()) == view::kLastMoveColour;
  };
  ASSERT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
  EXPECT_FALSE(marked(Square::E2)) << "off by default";
  // The move was made while the aid was off, yet it is marked as soon as the aid comes on.
  board->SetShowLastMove(true);
  EXPECT_TRUE(marked(Square::E2));
  EXPECT_TRUE(marked(Square::E4));
  ASSERT_TRUE(board->PlayHumanMove(Square::D7, Square::D5));
  EXPECT_FALSE(marked(Square::E2));
  EXPECT_FALSE(marked(Square::E4));
  EXPECT_TRUE(marked(Square::D7));
  EXPECT_TRUE(marked(Square::D5));
  // Going back over d7d5 makes e2e4 the last move again, so the marks return to it.
  ASSERT_TRUE(board->StepBack());
  EXPECT_TRUE(marked(Square::E2));
  EXPECT_TRUE(marked(Square::E4));
  EXPECT_FALSE(marked(Square::D7));
  ASSERT_TRUE(board->StepBack());
  EXPECT_FALSE(marked(Square::E2)) << "the start: no move reached it";
  ASSERT_TRUE(board->StepForward());
  EXPECT_TRUE(marked(Square::E4));
  board->SetShowLastMove(false);
  EXPECT_FALSE(marked(Square::E4));
  Key(Qt::Key_Tab);
  EXPECT_EQ(board->Surface(), Expected());
}

TEST_F(KeyboardBoard, ThreatenedPiecesAreThoseOfTheSideToMove) {
  // Switched on before the position is loaded, so the load itself has to bring up the marks.
  board->SetShowThreats(true);
  LoadPosition("4k3/8/8/3p4/4N3/8/8/4K3 w - -");
  auto marked = [this](Square square) {
    return PixelIn(square, kBracketPixel.x(), kBracketPixel.y()) == view::kThreatColour;
  };
  EXPECT_TRUE(marked(Square::E4)) << "the knight, attacked by a pawn";
  EXPECT_FALSE(marked(Square::D5));
  // From c3 the knight attacks d5 and is itself out of the pawn's reach, since that pawn attacks
  // c4 and e4. With Black to move the mark passes to d5.
  ASSERT_TRUE(board->PlayHumanMove(Square::E4, Square::C3));
  EXPECT_FALSE(marked(Square::E4));
  EXPECT_FALSE(marked(Square::C3));
  EXPECT_TRUE(marked(Square::D5)) << "now black's pawn, attacked and undefended";
  board->SetShowThreats(false);
  EXPECT_FALSE(marked(Square::D5));
}

TEST_F(KeyboardBoard, AHintIsMarkedAndDroppedWithTheNextChange) {
  int changes = 0;
  board->OnPositionChanged = [&](QObject*) { ++changes; };
  auto marked = [this](Square square) { return PixelIn(square, kHintPixel.x(), kHintPixel.y()) == view::kHintColour; };
  // Half a hint: with no target given, the piece to move is marked and f3 stays plain until the
  // second call names it.
  board->SetHint(Square::G1, Square::None);
  EXPECT_TRUE(marked(Square::G1));
  EXPECT_FALSE(marked(Square::F3));
  board->SetHint(Square::G1, Square::F3);
  EXPECT_TRUE(marked(Square::F3));
  // Setting a hint is not a change of position, so the callback has stayed silent through both
  // calls.
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(board->HintFrom(), Square::None);
  EXPECT_EQ(board->HintTo(), Square::None);
  EXPECT_FALSE(marked(Square::G1));
  EXPECT_FALSE(marked(Square::F3));
  board->StepBack();
  board->NewGame();
  // One change each for the move, the step back and the new game.
  EXPECT_EQ(changes, 3);
}

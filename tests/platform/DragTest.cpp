// Pointer input of the windowless control and the drag of controls, driven by real mouse
// events through the window (so the toolkit's routing and pointer grab take part), and the
// floating image.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/DragImageList.h"
#include "platform/DragTracker.h"
#include "platform/GraphicControl.h"

using kalvoran::platform::DragState;
using kalvoran::platform::GraphicControl;

namespace {

// Drives mouse and key events through a window with two logging controls and compares the calls a
// drag makes, in order, with the expected ones. The window owns both probes, and they write to one
// log that the fixture holds, so a test reads the interplay of source and target as a single
// sequence. A drag goes from press to prepared, becomes active at the drag distance, and ends in a
// drop or a cancel. The later tests give an image list a window to float over and judge it by
// grabbed pixels and by how often the crossed control repaints.
const char* StateName(DragState state) {
  switch (state) {
    case DragState::Enter: return "enter";
    case DragState::Leave: return "leave";
    case DragState::Move: return "move";
  }
  // There is no default label, so a compiler can warn when an enumerator is added; a value outside
  // the three would show up in the log as a question mark and fail the comparison.
  return "?";
}

// A control that writes every input call into a shared log and fills itself with one colour.
class Probe : public GraphicControl {
 public:
  Probe(QWidget* parent, std::string name, std::vector<std::string>& log, QRgb colour)
      : GraphicControl(parent), name_(std::move(name)), log_(log), colour_(colour) {}

  // Read at each press, so a test can set it after construction. While it is false, a drag can
  // still come from the automatic drag mode.
  bool startsDrag = false;
  // The answer given to every DragOver, whichever control the drag came from.
  bool accepts = false;
  int paints = 0;

  void Paint() override {
    ++paints;
    DrawScope scope(*this);
    // A flat colour lets one grabbed pixel tell what is on top: A is 0,160,0 and the floating
    // image 255,0,0.
    Canvas().Brush().Color = colour_;
    Canvas().FillRect(rect());
  }

 protected:
  void MouseDown(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override {
    GraphicControl::MouseDown(button, shift, x, y);
    Log("MouseDown");
    // False only prepares the drag, which becomes active once the pointer has gone far enough. The
    // call follows Log so that MouseDown stands before StartDrag in the sequence.
    if (startsDrag) BeginDrag(false);
  }
  void MouseUp(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override {
    GraphicControl::MouseUp(button, shift, x, y);
    Log("MouseUp");
  }
  void Click() override {
    GraphicControl::Click();
    Log("Click");
  }
  void DblClick() override {
    GraphicControl::DblClick();
    Log("DblClick");
  }
  void DragOver(QObject* source, int x, int y, DragState state, bool& accept) override {
    GraphicControl::DragOver(source, x, y, state, accept);
    Log(std::string("DragOver ") + StateName(state));
    // Set after the base call, so the probe's own flag decides and not what the base class left in
    // accept.
    accept = accepts;
  }
  void DragDrop(QObject*, int, int) override { Log("DragDrop"); }
  void DragCanceled() override { Log("DragCanceled"); }
  void DoStartDrag() override { Log("StartDrag"); }
  void DoEndDrag(QObject* target, int, int) override {
    // The cast gives null both for no target and for a target that is no Probe, so the next line
    // tests target itself to tell "none" from "other".
    const auto* probe = dynamic_cast<Probe*>(target);
    Log("EndDrag " + (target == nullptr ? std::string("none") : probe ? probe->name_ : std::string("other")));
  }

 private:
  void Log(const std::string& what) { log_.push_back(name_ + "." + what); }

  std::string name_;
  // A reference, so that both probes append to one vector and the order of calls across the two
  // controls can be checked.
  std::vector<std::string>& log_;
  QRgb colour_;
};

// Handling one event can post others, such as paints after a show, so several rounds are run. It
// does not wait: a round returns when nothing is pending.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A window with two probes, A on the left and B on the right, and the pointer driven through
// the window.
struct TwoControls : testing::Test {
  QWidget window;
  std::vector<std::string> log;
  // The initialisers use window and log, so those two members must stay declared above. The window
  // is the parent and deletes both probes.
  Probe* a = new Probe(&window, "A", log, qRgb(0, 160, 0));
  Probe* b = new Probe(&window, "B", log, qRgb(0, 0, 160));

  TwoControls() {
    // A covers x 0 to 99 and B 150 to 249. The strip between them is bare window, which is why 125
    // serves as the place without a control.
    window.resize(300, 100);
    a->SetBounds(0, 0, 100, 100);
    b->SetBounds(150, 0, 100, 100);
    // Must come before any pointer input: windowHandle() is null until the native window has been
    // created.
    window.show();
    Settle();
  }
  QWindow* Handle() { return window.windowHandle(); }
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(Handle(), button, {}, at); }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(Handle(), button, {}, at); }
  void Move(QPoint at) { QTest::mouseMove(Handle(), at); }
};

// The drag begins once the pointer has gone the toolkit's drag distance, not a pixel later.
TEST_F(TwoControls, TheDragBeginsAtExactlyTheDragDistance) {
  const int t = QApplication::startDragDistance();
  const kalvoran::platform::DragTracker& tracker = kalvoran::platform::DragTracker::Instance();
  a->startsDrag = true;
  // With a drag distance of 10, the move to x 59 leaves the drag prepared and the move to x 60
  // makes it active. A refuses drops here, which does not keep the drag from beginning.
  Press({50, 50});
  Move({50 + t - 1, 50});
  EXPECT_FALSE(tracker.Active());
  Move({50 + t, 50});
  EXPECT_TRUE(tracker.Active());
  Release({50 + t, 50});
  Settle();
  EXPECT_FALSE(tracker.Tracking());
  // Straight down the same.
  Press({50, 50});
  Move({50, 50 + t - 1});
  EXPECT_FALSE(tracker.Active());
  Move({50, 50 + t});
  EXPECT_TRUE(tracker.Active());
  Release({50, 50 + t});
  Settle();
  EXPECT_FALSE(tracker.Tracking());
}

// All cases run on the same window and probes, so each must leave no drag behind for the next. A
// cancel by Escape or by lost activation sends no leave to the control under the pointer, while a
// refused release sends leave first. After such a cancel the button is still down, and its release
// reaches A as MouseUp even when the pointer is over B.
TEST_F(TwoControls, DragProtocolCallsInOrder) {
  const int t = QApplication::startDragDistance();
  enum Kind { kPress, kMove, kRelease, kRightPress, kRightRelease, kEscape, kDeactivate };
  struct Action {
    Kind kind;
    QPoint at;
  };
  const QPoint start(50, 50);
  const QPoint near(50 + t - 1, 50);  // still inside the threshold
  // With a drag distance of 10, onA is x 65, past the threshold and still inside A. The second
  // point on A is there to produce a move after the enter.
  const QPoint onA(50 + t + 5, 50), onA2(80, 60), onB(170, 50), between(125, 50);
  const struct {
    const char* name;
    bool bAccepts;
    std::vector<Action> actions;
    // In the first case the move to near logs nothing, the next one logs enter for A and the one
    // after it move. Going to B gives A its leave and B its enter. Releasing there without moving
    // gives B leave, then DragDrop, and the source hears EndDrag last.
    std::vector<std::string> expected;
  } cases[] = {
      {"drop on an accepting control",
       true,
       {{kPress, start}, {kMove, near}, {kMove, onA}, {kMove, onA2}, {kMove, onB}, {kRelease, onB}},
       {"A.MouseDown", "A.StartDrag", "A.DragOver enter", "A.DragOver move", "A.DragOver leave", "B.DragOver enter",
        "B.DragOver leave", "B.DragDrop", "A.EndDrag B"}},
      {"release over a refusing control",
       false,
       {{kPress, start}, {kMove, onA}, {kMove, onB}, {kRelease, onB}},
       {"A.MouseDown", "A.StartDrag", "A.DragOver enter", "A.DragOver leave", "B.DragOver enter", "B.DragOver leave",
        "A.DragCanceled", "A.EndDrag none"}},
      {"release where no control is",
       true,
       {{kPress, start}, {kMove, onA}, {kMove, between}, {kRelease, between}},
       {"A.MouseDown", "A.StartDrag", "A.DragOver enter", "A.DragOver leave", "A.DragCanceled", "A.EndDrag none"}},
      {"release before the threshold: no click, no mouse up",
       true,
       {{kPress, start}, {kMove, near}, {kRelease, near}},
       {"A.MouseDown", "A.StartDrag", "A.DragCanceled", "A.EndDrag none"}},
      {"a release at a new place passes over it first",
       true,
       {{kPress, start}, {kMove, onA}, {kRelease, onB}},
       {"A.MouseDown", "A.StartDrag", "A.DragOver enter", "A.DragOver leave", "B.DragOver enter", "B.DragOver leave",
        "B.DragDrop", "A.EndDrag B"}},
      {"the right button drags the same way",
       true,
       {{kRightPress, start}, {kMove, onB}, {kRightRelease, onB}},
       {"A.MouseDown", "A.StartDrag", "B.DragOver enter", "B.DragOver leave", "B.DragDrop", "A.EndDrag B"}},
      {"Escape cancels; the release then is an ordinary one, without a click",
       true,
       {{kPress, start}, {kMove, onB}, {kEscape, {}}, {kMove, onA}, {kRelease, onA}},
       {"A.MouseDown", "A.StartDrag", "B.DragOver enter", "A.DragCanceled", "A.EndDrag none", "A.MouseUp"}},
      {"Escape while only prepared cancels too",
       true,
       {{kPress, start}, {kEscape, {}}, {kRelease, start}},
       {"A.MouseDown", "A.StartDrag", "A.DragCanceled", "A.EndDrag none", "A.MouseUp"}},
      {"the window losing activation cancels",
       true,
       {{kPress, start}, {kMove, onB}, {kDeactivate, {}}, {kRelease, onB}},
       {"A.MouseDown", "A.StartDrag", "B.DragOver enter", "A.DragCanceled", "A.EndDrag none", "A.MouseUp"}},
  };
  a->startsDrag = true;
  // A is a possible target of its own drag, so its own DragOver calls appear in the expected logs.
  a->accepts = true;
  for (const auto& c : cases) {
    log.clear();
    b->accepts = c.bAccepts;
    for (const Action& action : c.actions) {
      switch (action.kind) {
        case kPress: Press(action.at); break;
        case kRightPress: Press(action.at, Qt::RightButton); break;
        case kMove: Move(action.at); break;
        case kRelease: Release(action.at); break;
        case kRightRelease: Release(action.at, Qt::RightButton); break;
        // The key goes to the window and not to A, so the cancel must not depend on the source
        // receiving it.
        case kEscape: QTest::keyClick(&window, Qt::Key_Escape); break;
        case kDeactivate: {
          // Sent directly, so it is handled before the next action and the real activation of the
          // window does not matter. sendEvent takes no ownership, so a local event will do.
          QEvent deactivate(QEvent::WindowDeactivate);
          QApplication::sendEvent(&window, &deactivate);
          break;
        }
      }
    }
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_FALSE(a->Dragging()) << c.name;
    // Override cursors form a stack shared by the whole application; null means that every cursor
    // the drag set was also taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
  }
}

// startsDrag stays false, so the drag comes from the mode alone, and the left press logs StartDrag
// without a MouseDown. The single move of 120 pixels goes straight to B, so A never gets a
// DragOver.
TEST_F(TwoControls, AutomaticDragModeTurnsEveryLeftPressIntoADrag) {
  a->SetDragMode(kalvoran::platform::DragMode::Automatic);
  b->accepts = true;
  Press({50, 50});
  Move({170, 50});
  Release({170, 50});
  Press({50, 50}, Qt::RightButton);  // other buttons are plain presses
  Release({50, 50}, Qt::RightButton);
  EXPECT_EQ(log, (std::vector<std::string>{"A.StartDrag", "B.DragOver enter", "B.DragOver leave", "B.DragDrop",
                                           "A.EndDrag B", "A.MouseDown", "A.MouseUp"}));
}

TEST_F(TwoControls, DragCursorShowsWhereADropWouldBeTaken) {
  a->startsDrag = true;
  a->accepts = false;
  b->accepts = true;
  a->SetDragCursor(kalvoran::platform::ControlCursor::HandPoint);
  Press({50, 50});
  // Dragging() is already true while the drag is only prepared; the override cursor appears later,
  // when it becomes active.
  EXPECT_TRUE(a->Dragging());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // prepared, not yet active
  Move({80, 50});
  // An ASSERT, because the following lines dereference the cursor.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  Move({170, 50});
  // The shape comes from the source's drag cursor, although it is B that accepts.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  Move({125, 50});
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  Release({125, 50});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TwoControls, BaseEventsOutsideDrags) {
  std::vector<std::string> events;
  a->OnMouseDown = [&](QObject* sender, kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift,
                       int x, int y) {
    EXPECT_EQ(sender, a);
    // The button is logged as its enum value, 0 for left, 1 for right and 2 for middle, and the
    // shift state as the sum of its flags. A sits at the window's origin, so its coordinates equal
    // the window's.
    events.push_back("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(shift) + " " +
                     std::to_string(x) + "," + std::to_string(y));
  };
  a->OnMouseMove = [&](QObject*, kalvoran::platform::ShiftState shift, int x, int y) {
    events.push_back("move " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  a->OnMouseUp = [&](QObject*, kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int, int) {
    events.push_back("up " + std::to_string(static_cast<int>(button)) + " " + std::to_string(shift));
  };
  a->OnClick = [&](QObject*) { events.push_back("click"); };
  a->OnDblClick = [&](QObject*) { events.push_back("dblclick"); };
  using namespace kalvoran::platform::Shift;
  // The pointer is put in place first: arriving somewhere is a move of its own.
  Move({10, 20});
  events.clear();

  QTest::mousePress(Handle(), Qt::LeftButton, Qt::ShiftModifier, {10, 20});
  Move({12, 21});
  Release({12, 21});
  // The Shift key was given for the press alone, so the move reports just the left button. The
  // release reports 0, since the button going up no longer counts as held.
  EXPECT_EQ(events, (std::vector<std::string>{"down 0 " + std::to_string(Shift | Left) + " 10,20",
                                              "move " + std::to_string(Left) + " 12,21", "up 0 0", "click"}));
  Move({10, 20});
  events.clear();
  // The right button gives no click; a release outside the control gives none either.
  Press({10, 20}, Qt::RightButton);
  Release({10, 20}, Qt::RightButton);
  Press({10, 20});
  Move({120, 20});  // still ours while the button is held
  Release({120, 20});
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 " + std::to_string(Right) + " 10,20", "up 1 0",
                                              "down 0 " + std::to_string(Left) + " 10,20",
                                              "move " + std::to_string(Left) + " 120,20", "up 0 0"}));
  Move({30, 30});
  events.clear();
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, {30, 30});
  // The double click is announced before the second press, which carries the Double flag, and the
  // second release gives no further click.
  EXPECT_EQ(events,
            (std::vector<std::string>{"down 0 " + std::to_string(Left) + " 30,30", "up 0 0", "click", "dblclick",
                                      "down 0 " + std::to_string(Left | Double) + " 30,30", "up 0 0"}));
  events.clear();
  // A double click of the right button is two presses, the second one marked, and no double click.
  QTest::mouseDClick(Handle(), Qt::RightButton, {}, {30, 30});
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 " + std::to_string(Right) + " 30,30", "up 1 0",
                                              "down 1 " + std::to_string(Right | Double) + " 30,30", "up 1 0"}));
  Move({40, 40});
  events.clear();
  // Each modifier key and each button held has a flag of its own.
  QTest::mousePress(Handle(), Qt::MiddleButton, Qt::AltModifier | Qt::ControlModifier, {40, 40});
  Move({41, 40});
  QTest::mouseRelease(Handle(), Qt::MiddleButton, {}, {41, 40});
  EXPECT_EQ(events, (std::vector<std::string>{"down 2 " + std::to_string(Alt | Ctrl | Middle) + " 40,40",
                                              "move " + std::to_string(Middle) + " 41,40", "up 2 0"}));
}

// Some window systems deliver a release at a new place without a move there first: the drag
// still passes over that place and drops there.
TEST_F(TwoControls, AReleaseAtANewPlaceWithoutAMoveThereDropsThere) {
  a->startsDrag = true;
  a->accepts = true;
  b->accepts = true;
  Press({50, 50});
  // Takes the drag past the threshold first; a release while it is only prepared would cancel it.
  Move({50 + QApplication::startDragDistance() + 5, 50});
  const QPoint global = window.mapToGlobal(QPoint(170, 50));
  // Sent straight to A, which took the press, so no move can slip in before it. A's local position
  // is 170,50, beyond its width of 100, and no button is held any more.
  QMouseEvent release(QEvent::MouseButtonRelease, a->mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(a, &release);
  EXPECT_EQ(log, (std::vector<std::string>{"A.MouseDown", "A.StartDrag", "A.DragOver enter", "A.DragOver leave",
                                           "B.DragOver enter", "B.DragOver leave", "B.DragDrop", "A.EndDrag B"}));
  EXPECT_FALSE(a->Dragging());
}

TEST_F(TwoControls, OnDragOverStartsFromAcceptAndHasTheLastWord) {
  a->startsDrag = true;
  // Clears the place at 150 to 249 for the plain control, which would otherwise share it with B.
  b->SetBounds(260, 0, 40, 40);
  auto* plain = new GraphicControl(&window);
  plain->SetBounds(150, 0, 100, 100);
  // A child added to a window that is already visible stays hidden until it is shown.
  plain->show();
  std::vector<bool> seen;
  plain->OnDragOver = [&](QObject* sender, QObject* source, int x, int, DragState, bool& accept) {
    EXPECT_EQ(sender, plain);
    EXPECT_EQ(source, a);
    // Records accept as it arrives, before the handler changes it; the loop further down expects
    // true every time.
    seen.push_back(accept);
    // x is local to the control: 170 in the window is 20 here and accepted, 220 is 70 and refused.
    accept = x < 50;  // the left half only
  };
  std::vector<int> drops;
  plain->OnDragDrop = [&](QObject*, QObject* source, int x, int) {
    EXPECT_EQ(source, a);
    drops.push_back(x);
  };
  const struct {
    QPoint at;
    bool dropped;
  } cases[] = {{{170, 50}, true}, {{220, 50}, false}};
  for (const auto& c : cases) {
    log.clear();
    Press({50, 50});
    Move(c.at);
    Release(c.at);
    EXPECT_EQ(log.back(), c.dropped ? "A.EndDrag other" : "A.EndDrag none");
    // Compares two truth values: DragCanceled must be missing from the log exactly when the drop
    // was taken.
    EXPECT_EQ(std::find(log.begin(), log.end(), "A.DragCanceled") == log.end(), c.dropped);
  }
  EXPECT_EQ(drops, std::vector<int>{20});
  // Without this the loop below would pass on an empty list, even if the handler had never run.
  ASSERT_FALSE(seen.empty());
  for (bool s : seen) EXPECT_TRUE(s);
  // Without a handler a plain control refuses.
  plain->OnDragOver = nullptr;
  log.clear();
  Press({50, 50});
  Move({170, 50});
  Release({170, 50});
  EXPECT_EQ(log.back(), "A.EndDrag none");
  EXPECT_EQ(drops.size(), 1u);
}

// --- The floating image -------------------------------------------------------------------------

QImage Screen(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

struct Floating : TwoControls {
  kalvoran::platform::DragImageList images{10, 10};
  Floating() {
    // A red square whose top-left quarter is transparent.
    kalvoran::platform::Bitmap picture(10, 10), mask(10, 10);
    picture.Surface().fill(qRgb(255, 0, 0));
    mask.Surface().fill(qRgb(0, 0, 0));
    // White in the mask means transparent, here pixels 0 to 4 both ways. The temporary painter
    // ends with this statement, so the mask is finished before Add reads it.
    QPainter(&mask.Surface()).fillRect(0, 0, 5, 5, Qt::white);
    images.Add(picture, &mask);
  }
};

TEST_F(Floating, ShownOverTheWindowMovedWithoutTracesAndWithoutRedrawingWhatItCrosses) {
  const int paintsBefore = a->paints;
  images.SetDragImage(0, 2, 3);
  images.DragLock(&window, 22, 33);
  images.BeginDrag(&window, 0, 0);  // the same window: stays where it is
  EXPECT_TRUE(images.Dragging());
  ASSERT_NE(images.FloatingWidget(), nullptr);
  EXPECT_EQ(images.FloatingWidget()->parentWidget(), &window);
  // The position is the pointer less the hot spot: 22 - 2 and 33 - 3.
  EXPECT_EQ(images.DragImagePosition(), QPoint(20, 30));
  EXPECT_EQ(window.children().last(), images.FloatingWidget());  // above the controls
  QImage screen = Screen(window);
  // This is pixel 7,7 of the image, in its opaque part; the next one is pixel 1,1, in the
  // transparent quarter.
  EXPECT_EQ(screen.pixel(27, 37), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(21, 31), qRgb(0, 160, 0));  // A shows through the transparent quarter

  images.DragMove(62, 73);  // moved at once
  screen = Screen(window);
  EXPECT_EQ(screen.pixel(27, 37), qRgb(0, 160, 0));
  EXPECT_EQ(screen.pixel(67, 77), qRgb(255, 0, 0));
  // The image now covers x 95 to 104, while A ends at 99. So 99 and 103 are both red, one over A
  // and one over the bare window, and 94 lies just outside the image.
  images.DragMove(97, 73);  // over A's edge and the bare window
  screen = Screen(window);
  EXPECT_EQ(screen.pixel(67, 77), qRgb(0, 160, 0));
  EXPECT_EQ(screen.pixel(99, 77), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(103, 77), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(94, 77), qRgb(0, 160, 0));
  images.DragMove(62, 73);
  EXPECT_EQ(a->paints, paintsBefore);  // A's pixels came from its surface

  images.HideDragImage();
  EXPECT_EQ(Screen(window).pixel(67, 77), qRgb(0, 160, 0));
  // Hiding keeps the drag and its position, so the image comes back at 60,70.
  images.ShowDragImage();
  EXPECT_EQ(Screen(window).pixel(67, 77), qRgb(255, 0, 0));
  images.EndDrag();
  EXPECT_FALSE(images.Dragging());
  EXPECT_FALSE(images.DragImageVisible());
  EXPECT_EQ(Screen(window).pixel(67, 77), qRgb(0, 160, 0));
  images.DragUnlock();
  EXPECT_EQ(images.FloatingWidget(), nullptr);
  // The two left are A and B; the floating widget was a child of the window as well and must be
  // gone after DragUnlock.
  EXPECT_EQ(window.children().size(), 2);
  EXPECT_EQ(a->paints, paintsBefore);
}

TEST_F(Floating, PaintRequestsOfACrossedControlWaitUntilTheImageHasMoved) {
  images.SetDragImage(0, 0, 0);
  images.DragLock(&window, 10, 10);
  Settle();
  // Counted after settling, so that paints caused by showing the image are not mixed in.
  const int before = a->paints;
  a->update();  // a request of the toolkit's, pending when the image moves
  // One pixel further, so the old and the new place both lie over A, whose pending request must
  // neither run during the move nor get lost.
  images.DragMove(11, 10);
  EXPECT_EQ(a->paints, before);
  Settle();
  EXPECT_EQ(a->paints, before + 1);
  images.DragUnlock();
}

TEST(DragImageList, WithoutAWindowKeepsStateAndShowsNothing) {
  kalvoran::platform::DragImageList images(4, 4);
  images.SetDragImage(-1, 1, 1);  // no such image: allowed, shows nothing
  images.BeginDrag(nullptr, 5, 6);
  EXPECT_TRUE(images.Dragging());
  EXPECT_TRUE(images.DragImageVisible());
  // The hot spot 1,1 is taken off the pointer here too: 5,6 gives 4,5. Position and visibility are
  // kept as state even though no widget exists to show them.
  EXPECT_EQ(images.DragImagePosition(), QPoint(4, 5));
  images.DragMove(9, 9);
  EXPECT_EQ(images.DragImagePosition(), QPoint(8, 8));
  EXPECT_EQ(images.FloatingWidget(), nullptr);
  images.EndDrag();
  images.DragUnlock();
  EXPECT_FALSE(images.Dragging());
  EXPECT_FALSE(images.DragImageVisible());
}

TEST(DragImageList, TheWindowMayGoFirst) {
  kalvoran::platform::DragImageList images(4, 4);
  {
    QWidget window;
    window.show();
    // The floating widget becomes a child of the window and is deleted with it at the end of this
    // block, so the list must notice that its pointer has gone.
    images.BeginDrag(&window, 1, 1);
    EXPECT_NE(images.FloatingWidget(), nullptr);
  }
  EXPECT_EQ(images.FloatingWidget(), nullptr);
  // These calls have no expectations after them; the test is that they run without a window to
  // draw on.
  images.DragMove(3, 3);
  images.EndDrag();
  images.DragUnlock();
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>

#include "platform/GraphicControl.h"

namespace {

// Counts full redraws and every paint the toolkit delivers.
class ProbeControl : public kalvoran::platform::GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  int paints = 0;
  int paintEvents = 0;
  QRect lastEventRect;
  void Paint() override {
    ++paints;
    DrawScope scope(*this);
    Canvas().Brush().Color = qRgb(0, 128, 0);
    Canvas().FillRect(rect());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paintEvents;
    lastEventRect = event->rect();
    GraphicControl::paintEvent(event);
  }
};

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(GraphicControl, ToolkitPaintRunsPaintAndOwnDrawingIsFlushedAtOnce) {
  QWidget window;
  window.resize(200, 200);
  auto* control = new ProbeControl(&window);
  control->SetBounds(10, 20, 50, 40);
  EXPECT_EQ(control->Surface().size(), QSize(50, 40));
  window.show();
  Settle();
  EXPECT_EQ(control->paints, 1);
  EXPECT_EQ(control->Surface().pixel(49, 39), qRgb(0, 128, 0));

  // Drawing of its own: shown synchronously, for the touched rectangle only, without Paint.
  const int eventsBefore = control->paintEvents;
  {
    kalvoran::platform::GraphicControl::DrawScope outer(*control);
    {
      kalvoran::platform::GraphicControl::DrawScope inner(*control);
      control->Canvas().Brush().Color = qRgb(255, 0, 0);
      control->Canvas().FillRect(QRect(2, 3, 4, 5));
    }
    EXPECT_EQ(control->FlushCount(), 0);  // only the outermost scope flushes
  }
  EXPECT_EQ(control->FlushCount(), 1);
  EXPECT_EQ(control->paintEvents, eventsBefore + 1);
  EXPECT_EQ(control->lastEventRect, QRect(2, 3, 4, 5));
  EXPECT_EQ(control->paints, 1);

  // A resize makes the toolkit repaint later, with the full Paint.
  control->SetWidth(60);
  EXPECT_EQ(control->Surface().width(), 60);
  Settle();
  EXPECT_EQ(control->paints, 2);
  EXPECT_EQ(control->Left(), 10);
  EXPECT_EQ(control->Top(), 20);
  // The other side alone, and each coordinate alone.
  control->SetHeight(70);
  EXPECT_EQ(control->Surface().size(), QSize(60, 70));
  control->SetLeft(5);
  EXPECT_EQ(control->geometry(), QRect(5, 20, 60, 70));
  control->SetTop(7);
  EXPECT_EQ(control->geometry(), QRect(5, 7, 60, 70));
}

TEST(GraphicControl, HiddenControlDrawsWithoutFlushingAndStatesAreKept) {
  ProbeControl control(nullptr, kalvoran::platform::ComponentState::Designing);
  control.SetWidth(30);
  control.SetHeight(30);
  {
    kalvoran::platform::GraphicControl::DrawScope scope(control);
    control.Canvas().FillRect(QRect(0, 0, 5, 5));
  }
  EXPECT_EQ(control.FlushCount(), 0);
  EXPECT_TRUE(control.IsDesigning());
  EXPECT_FALSE(control.IsLoading());
  control.BeginLoading();
  EXPECT_TRUE(control.IsLoading());
  control.Loaded();
  EXPECT_FALSE(control.IsLoading());
  EXPECT_TRUE(control.IsDesigning());
  control.SetCursor(kalvoran::platform::ControlCursor::SizeNWSE);
  EXPECT_EQ(control.Cursor(), kalvoran::platform::ControlCursor::SizeNWSE);
  EXPECT_EQ(control.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST(GraphicControl, ARepaintRequestFoldedIntoAFlushWaitsForTheEventLoop) {
  QWidget window;
  window.resize(100, 100);
  auto* control = new ProbeControl(&window);
  control->SetBounds(0, 0, 50, 50);
  window.show();
  Settle();
  const int before = control->paints;
  control->update();  // the toolkit's request, still pending
  {
    // The control's own drawing is flushed at once and takes the pending request along; the
    // full redraw must not cut into the control's drawing: it runs after it.
    kalvoran::platform::GraphicControl::DrawScope scope(*control);
    control->Canvas().Brush().Color = qRgb(255, 0, 0);
    control->Canvas().FillRect(QRect(2, 3, 4, 5));
  }
  EXPECT_EQ(control->FlushCount(), 1);
  EXPECT_EQ(control->paints, before);
  Settle();
  EXPECT_EQ(control->paints, before + 1);
}

// Each cursor of a control shows its own shape; the default gives the control's cursor back.
TEST(GraphicControl, EachCursorShowsItsOwnShape) {
  using kalvoran::platform::ControlCursor;
  const std::pair<ControlCursor, Qt::CursorShape> cases[] = {
      {ControlCursor::Arrow, Qt::ArrowCursor},
      {ControlCursor::Cross, Qt::CrossCursor},
      {ControlCursor::HandPoint, Qt::PointingHandCursor},
      {ControlCursor::Drag, Qt::DragMoveCursor},
      {ControlCursor::NoDrop, Qt::ForbiddenCursor},
      {ControlCursor::SizeNS, Qt::SizeVerCursor},
      {ControlCursor::SizeWE, Qt::SizeHorCursor},
      {ControlCursor::SizeNWSE, Qt::SizeFDiagCursor},
      {ControlCursor::SizeNESW, Qt::SizeBDiagCursor},
  };
  QWidget window;
  auto* control = new kalvoran::platform::GraphicControl(&window);
  for (const auto& [cursor, shape] : cases) {
    control->SetCursor(cursor);
    EXPECT_EQ(control->Cursor(), cursor);
    EXPECT_TRUE(control->testAttribute(Qt::WA_SetCursor)) << static_cast<int>(cursor);
    EXPECT_EQ(control->cursor().shape(), shape) << static_cast<int>(cursor);
  }
  control->SetCursor(ControlCursor::Default);  // the window's cursor shows through again
  EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));
}

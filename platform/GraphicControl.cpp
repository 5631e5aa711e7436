#include "platform/GraphicControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace platform {

Qt::CursorShape ToQtCursor(ControlCursor cursor) {
  switch (cursor) {
    case ControlCursor::Arrow: return Qt::ArrowCursor;
    case ControlCursor::Cross: return Qt::CrossCursor;
    case ControlCursor::HandPoint: return Qt::PointingHandCursor;
    case ControlCursor::Drag: return Qt::DragMoveCursor;
    case ControlCursor::NoDrop: return Qt::ForbiddenCursor;
    case ControlCursor::SizeNS: return Qt::SizeVerCursor;
    case ControlCursor::SizeWE: return Qt::SizeHorCursor;
    case ControlCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case ControlCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case ControlCursor::Default: break;
  }
  return Qt::ArrowCursor;
}

GraphicControl::GraphicControl(QWidget* parent, unsigned initialState)
    : QWidget(parent), canvas_(surface_), state_(initialState & ComponentState::Designing) {
  // The surface holds every pixel of the control; nothing of the parent shows through and the
  // toolkit need not clear the background before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FitSurface();
}

GraphicControl::~GraphicControl() = default;

void GraphicControl::Loaded() { state_ &= ~ComponentState::Loading; }

void GraphicControl::SetLeft(int value) { move(value, y()); }
void GraphicControl::SetTop(int value) { move(x(), value); }

void GraphicControl::SetWidth(int value) {
  resize(value < 0 ? 0 : value, height());
  FitSurface();
}

void GraphicControl::SetHeight(int value) {
  resize(width(), value < 0 ? 0 : value);
  FitSurface();
}

void GraphicControl::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
  FitSurface();
}

void GraphicControl::SetCursor(ControlCursor value) {
  cursor_ = value;
  if (value == ControlCursor::Default)
    unsetCursor();
  else
    setCursor(ToQtCursor(value));
}

void GraphicControl::FitSurface() {
  const QSize wanted(width(), height());
  if (surface_.size() == wanted) return;
  if (wanted.isEmpty()) {
    surface_ = QImage();
    return;
  }
  QImage resized(wanted, QImage::Format_RGB32);
  resized.fill(Qt::black);
  if (!surface_.isNull()) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, surface_);
  }
  surface_ = resized;
}

void GraphicControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitSurface();
}

GraphicControl::DrawScope::DrawScope(GraphicControl& control) : control_(control) {
  ++control_.drawDepth_;
}

GraphicControl::DrawScope::~DrawScope() {
  if (--control_.drawDepth_ == 0) control_.FlushTouched();
}

void GraphicControl::FlushTouched() {
  const QRect touched = canvas_.TakeTouchedRect();
  if (touched.isEmpty() || inToolkitPaint_ || !isVisible() || !updatesEnabled()) return;
  ++flushCount_;
  flushing_ = true;
  flushRect_ = touched;
  repaint(touched);
  flushing_ = false;
}

void GraphicControl::paintEvent(QPaintEvent* event) {
  // A flush asks for its own rectangle only; if the toolkit folded a pending request of its own
  // into this paint, that part needs the full redraw as well.
  const bool toolkitRequest =
      !flushing_ || !(event->region() - QRegion(flushRect_)).isEmpty();
  if (toolkitRequest && !inToolkitPaint_) {
    // The toolkit's request: redraw everything, then show the whole surface.
    inToolkitPaint_ = true;
    ++drawDepth_;
    Paint();
    --drawDepth_;
    canvas_.TakeTouchedRect();
    inToolkitPaint_ = false;
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect area = toolkitRequest ? rect() : event->rect();
  painter.drawImage(area.topLeft(), surface_, area);
}

}  // namespace platform

#include "platform/GraphicControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/DragTracker.h"

namespace kalvoran::platform {

namespace {

// The floating-image repaints now in progress (usually none, at most one).
std::vector<const GraphicControl::SurfaceExposure*>& LiveExposures() {
  static std::vector<const GraphicControl::SurfaceExposure*> exposures;
  return exposures;
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

ShiftState ShiftOf(const QMouseEvent& event) {
  ShiftState shift = 0;
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::ShiftModifier) shift |= Shift::Shift;
  if (mods & Qt::AltModifier) shift |= Shift::Alt;
  if (mods & Qt::ControlModifier) shift |= Shift::Ctrl;
  const Qt::MouseButtons held = event.buttons();
  if (held & Qt::LeftButton) shift |= Shift::Left;
  if (held & Qt::RightButton) shift |= Shift::Right;
  if (held & Qt::MiddleButton) shift |= Shift::Middle;
  return shift;
}

}  // namespace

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
  // Pointer moves arrive with and without a button held, as the resize cursor needs.
  setMouseTracking(true);
  FitSurface();
}

GraphicControl::~GraphicControl() {
  // A drag from this control dies with it, without calling back into a half-destroyed object.
  DragTracker::Instance().Forget(*this);
}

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

qreal GraphicControl::SurfaceRatio() const { return devicePixelRatioF(); }

void GraphicControl::FitSurface() {
  const qreal ratio = SurfaceRatio();
  const QSize wanted(Canvas::DeviceEdge(width(), ratio), Canvas::DeviceEdge(height(), ratio));
  const bool sameRatio = surface_.isNull() || surface_.devicePixelRatio() == ratio;
  if (surface_.size() == wanted && sameRatio) return;
  if (wanted.isEmpty()) {
    surface_ = QImage();
    return;
  }
  QImage resized(wanted, QImage::Format_RGB32);
  resized.fill(Qt::black);
  resized.setDevicePixelRatio(ratio);
  // Pixels drawn at another ratio are of no use; the full redraw that follows a change of
  // screen paints everything anew.
  if (!surface_.isNull() && sameRatio) {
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

GraphicControl::DrawScope::DrawScope(GraphicControl& control) : control_(control) { ++control_.drawDepth_; }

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

// --- Floating-image repaints -----------------------------------------------------------------

GraphicControl::SurfaceExposure::SurfaceExposure(QWidget* window, const QRegion& region)
    : window_(window), region_(region) {
  LiveExposures().push_back(this);
}

GraphicControl::SurfaceExposure::~SurfaceExposure() {
  auto& live = LiveExposures();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

QRegion GraphicControl::ExposedPart(const QRegion& region) const {
  QRegion shown;
  for (const SurfaceExposure* exposure : LiveExposures()) {
    QWidget* window = exposure->Window();
    if (window == nullptr || (window != this && !window->isAncestorOf(this))) continue;
    const QPoint offset = window == this ? QPoint(0, 0) : mapTo(window, QPoint(0, 0));
    shown += exposure->Region().translated(-offset) & region;
  }
  return shown;
}

// --- Paint ----------------------------------------------------------------------------------

void GraphicControl::paintEvent(QPaintEvent* event) {
  // Pixels the control drew itself and now flushes, and pixels a floating image uncovered, are
  // on the surface already: they are only shown.
  QRegion shownOnly = ExposedPart(event->region());
  if (flushing_) shownOnly += QRegion(flushRect_);
  if (!flushing_ && shownOnly.isEmpty()) {
    // The toolkit's own request: redraw everything, then show the whole surface. The window
    // may have moved to a screen of another pixel density since the surface was made.
    if (!inToolkitPaint_) {
      if (surface_.devicePixelRatio() != SurfaceRatio()) FitSurface();
      inToolkitPaint_ = true;
      ++drawDepth_;
      Paint();
      --drawDepth_;
      canvas_.TakeTouchedRect();
      inToolkitPaint_ = false;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, surface_);
    return;
  }
  // A request of the toolkit's that was pending got folded into this paint. Redrawing now could
  // cut into a drawing sequence of the control's own (a move half drawn); the full redraw
  // follows as soon as the event loop runs again, and meanwhile the surface is shown.
  const QRegion rest = event->region() - shownOnly;
  if (!rest.isEmpty()) QTimer::singleShot(0, this, [this, rest] { update(rest); });
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, surface_);
}

// --- Pointer input -----------------------------------------------------------------------------

void GraphicControl::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void GraphicControl::MouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void GraphicControl::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void GraphicControl::Click() {
  if (OnClick) OnClick(this);
}

void GraphicControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void GraphicControl::DragOver(QObject* source, int x, int y, DragState state, bool& accept) {
  accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void GraphicControl::DragDrop(QObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void GraphicControl::DoStartDrag() {
  if (OnStartDrag) OnStartDrag(this);
}

void GraphicControl::DoEndDrag(QObject* target, int x, int y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void GraphicControl::mousePressEvent(QMouseEvent* event) { Pressed(event, false); }

void GraphicControl::mouseDoubleClickEvent(QMouseEvent* event) { Pressed(event, true); }

void GraphicControl::Pressed(QMouseEvent* event, bool doubleClick) {
  event->accept();
  const std::optional<MouseButton> button = ButtonOf(event->button());
  // While a drag runs the pointer belongs to it; a second button changes nothing.
  if (!button || DragTracker::Instance().Tracking()) return;
  pointerGlobal_ = event->globalPosition().toPoint();
  const QPoint pos = event->position().toPoint();
  const bool left = *button == MouseButton::Left;
  if (left) clickPending_ = !doubleClick;
  if (left && dragMode_ == kalvoran::platform::DragMode::Automatic) {
    BeginDrag(false);
    return;
  }
  if (left && doubleClick) DblClick();
  MouseDown(*button, ShiftOf(*event) | (doubleClick ? Shift::Double : 0), pos.x(), pos.y());
}

void GraphicControl::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  pointerGlobal_ = event->globalPosition().toPoint();
  DragTracker& tracker = DragTracker::Instance();
  if (tracker.IsSource(*this)) {
    // No button held any more: the release went elsewhere, the pointer is lost.
    if (event->buttons() == Qt::NoButton)
      tracker.Cancel();
    else
      tracker.PointerMoved(pointerGlobal_);
    return;
  }
  if (tracker.Tracking()) return;
  const QPoint pos = event->position().toPoint();
  MouseMove(ShiftOf(*event), pos.x(), pos.y());
}

void GraphicControl::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  pointerGlobal_ = event->globalPosition().toPoint();
  const std::optional<MouseButton> button = ButtonOf(event->button());
  DragTracker& tracker = DragTracker::Instance();
  if (tracker.IsSource(*this)) {
    // The release of the button that drags (or of any other) ends the drag.
    if (button) tracker.Released(pointerGlobal_);
    return;
  }
  if (tracker.Tracking() || !button) return;
  const QPoint pos = event->position().toPoint();
  const bool left = *button == MouseButton::Left;
  const bool click = left && clickPending_ && rect().contains(pos);
  if (left) clickPending_ = false;
  MouseUp(*button, ShiftOf(*event), pos.x(), pos.y());
  if (click) Click();
}

void GraphicControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) DragTracker::Instance().CancelFrom(*this);
}

void GraphicControl::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  DragTracker::Instance().CancelFrom(*this);
}

// --- Dragging --------------------------------------------------------------------------------

void GraphicControl::BeginDrag(bool immediate, int threshold) {
  DragTracker& tracker = DragTracker::Instance();
  if (tracker.Tracking()) return;
  clickPending_ = false;
  DoStartDrag();
  if (tracker.Tracking()) return;  // the handler began another drag
  tracker.Begin(*this, pointerGlobal_, threshold < 0 ? QApplication::startDragDistance() : threshold);
  if (immediate) tracker.Activate(pointerGlobal_);
}

void GraphicControl::EndDrag(bool drop) {
  DragTracker& tracker = DragTracker::Instance();
  if (!tracker.IsSource(*this)) return;
  if (drop)
    tracker.Released(pointerGlobal_);
  else
    tracker.Cancel();
}

bool GraphicControl::Dragging() const { return DragTracker::Instance().IsSource(*this); }

GraphicControl* GraphicControl::DragTargetAt(const QPoint& globalPos) const {
  QWidget* top = window();
  const QPoint inTop = top->mapFromGlobal(globalPos);
  if (!top->rect().contains(inTop)) return nullptr;
  // childAt passes over mouse-transparent widgets such as a floating image.
  QWidget* hit = top->childAt(inTop);
  if (hit == nullptr) hit = top;
  for (QWidget* w = hit; w != nullptr; w = w->parentWidget()) {
    if (auto* control = qobject_cast<GraphicControl*>(w)) return control->isEnabled() ? control : nullptr;
    if (w == top) break;
  }
  return nullptr;
}

}  // namespace kalvoran::platform

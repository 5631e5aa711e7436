#pragma once
// A windowless control in the manner the board component expects: it draws through a canvas
// onto its own surface image and shows that surface in its rectangle of the parent window.
//
// Two ways pixels reach the screen:
//  - the toolkit asks for a paint (the control is shown, uncovered, resized, or update() was
//    called): the control runs its full Paint into the surface and shows all of it;
//  - the control draws by itself, outside such a request (a setter, a move, navigation): every
//    top-level drawing operation is wrapped in a DrawScope, and when the outermost scope closes
//    the rectangle it touched is put on the screen synchronously (QWidget::repaint), so what
//    was drawn is visible at once.
// A toolkit request that is still pending when such a flush (or the repaint of a floating image
// over the control) happens is not served inside it: the full Paint follows once the event loop
// runs again, so it never cuts into a drawing sequence of the control's own (a move half drawn).
//
// Component state: a control created inside a form designer is "designing" for its whole
// life; while a stored form is read into it, it is "loading" until Loaded.
//
// Pointer input arrives as the overridable MouseDown, MouseMove, MouseUp, Click and DblClick;
// each raises its published event (OnMouseDown …) and a derived control adds its own handling
// after calling the base. A control may start a drag from MouseDown with BeginDrag: from then
// on the pointer belongs to the drag (no MouseMove, MouseUp or Click) until it ends. The drag
// becomes active once the pointer has moved by the threshold; while active, the control under
// the pointer is asked through DragOver whether it would take a drop (the drag cursor or the
// no-drop cursor shows the answer). The release of a button asks the control under the pointer
// once more and drops there (DragDrop) if it accepts; a refused release, a release before the
// drag became active, Escape, or the loss of the pointer (the window deactivated, the control
// hidden or disabled, the release missed) end in DragCanceled of the source. OnEndDrag of the
// source closes every drag.

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Cursor.h"
#include "platform/Mouse.h"

namespace kalvoran::platform {

namespace ComponentState {
constexpr unsigned Designing = 1;
constexpr unsigned Loading = 2;
}  // namespace ComponentState

class GraphicControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)

 public:
  explicit GraphicControl(QWidget* parent = nullptr, unsigned initialState = 0);
  ~GraphicControl() override;

  // --- Size and place (in the parent's coordinates) ------------------------------------
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int value);
  void SetTop(int value);
  // A change of size resizes the surface at once and makes the toolkit repaint later.
  void SetWidth(int value);
  void SetHeight(int value);
  void SetBounds(int left, int top, int width, int height);

  // --- Cursor, tag, hint, enabled, visible ------------------------------------------------
  ControlCursor Cursor() const { return cursor_; }
  void SetCursor(ControlCursor value);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool value) { setEnabled(value); }
  bool Visible() const { return isVisible(); }
  // The Visible property's setter, on purpose beside the toolkit's virtual setVisible.
  void SetVisible(bool value) { setVisible(value); }  // NOLINT(bugprone-virtual-near-miss)
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t value) { tag_ = value; }
  QString Hint() const { return toolTip(); }
  void SetHint(const QString& value) { setToolTip(value); }

  // --- Dragging ----------------------------------------------------------------------------
  // The cursor shown where a drag from this control would be accepted.
  ControlCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(ControlCursor value) { dragCursor_ = value; }
  kalvoran::platform::DragMode DragMode() const { return dragMode_; }
  void SetDragMode(kalvoran::platform::DragMode value) { dragMode_ = value; }
  // Prepares a drag from this control at the pointer's place. Immediate starts it at once;
  // otherwise it becomes active when the pointer has moved by `threshold` pixels (−1: the
  // toolkit's start-drag distance) with the button still held. Ignored while any drag runs.
  void BeginDrag(bool immediate, int threshold = -1);
  // Ends this control's drag: dropped where the pointer is (as a release would) or cancelled.
  void EndDrag(bool drop);
  // A drag from this control is prepared or active.
  bool Dragging() const;
  // The control that would take a drop at a point (global coordinates): the control of this
  // kind under it in the same top-level window, or nullptr.
  GraphicControl* DragTargetAt(const QPoint& globalPos) const;

  // --- Published events of the base, raised by its handling --------------------------------
  MouseEventHandler OnMouseDown;
  MouseMoveEventHandler OnMouseMove;
  MouseEventHandler OnMouseUp;
  NotifyEventHandler OnClick;
  NotifyEventHandler OnDblClick;
  DragOverEventHandler OnDragOver;
  DragDropEventHandler OnDragDrop;
  StartDragEventHandler OnStartDrag;
  EndDragEventHandler OnEndDrag;

  // --- Component state -------------------------------------------------------------------
  unsigned State() const { return state_; }
  bool IsDesigning() const { return (state_ & ComponentState::Designing) != 0; }
  bool IsLoading() const { return (state_ & ComponentState::Loading) != 0; }
  // Enters the loading state; Loaded leaves it.
  void BeginLoading() { state_ |= ComponentState::Loading; }
  virtual void Loaded();

  // --- Drawing ---------------------------------------------------------------------------
  // The full redraw; the default draws nothing.
  virtual void Paint() {}
  kalvoran::platform::Canvas& Canvas() { return canvas_; }
  // The surface holds the control's pixels at the screen's pixel density: SurfaceRatio() device
  // pixels per logical pixel (its QImage::devicePixelRatio). All drawing is in logical pixels.
  const QImage& Surface() const { return surface_; }
  qreal SurfaceRatio() const;
  // True while the toolkit's own paint request is being served.
  bool InToolkitPaint() const { return inToolkitPaint_; }

  // Wrap every drawing operation that may be called from outside (nested scopes are fine):
  // when the outermost scope closes, the touched rectangle is shown at once.
  class DrawScope {
   public:
    explicit DrawScope(GraphicControl& control);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

   private:
    GraphicControl& control_;
  };

  // Puts the touched part of the surface on the screen now (nothing while hidden or while the
  // toolkit's paint is running, which shows the whole surface anyway). Counts the flushes.
  void FlushTouched();
  int FlushCount() const { return flushCount_; }

  // While one of these lives, the controls inside `region` of `window` (window coordinates)
  // answer paints there by showing their surfaces, without running Paint: a floating image
  // moved over them uncovers pixels that are already drawn. Paint requests for other parts of
  // such a control wait until the scope has closed.
  class SurfaceExposure {
   public:
    SurfaceExposure(QWidget* window, const QRegion& region);
    ~SurfaceExposure();
    SurfaceExposure(const SurfaceExposure&) = delete;
    SurfaceExposure& operator=(const SurfaceExposure&) = delete;

    QWidget* Window() const { return window_; }
    const QRegion& Region() const { return region_; }

   private:
    QWidget* window_;
    QRegion region_;
  };

 protected:
  // --- Input handlers: each raises its event; overrides call the base first ----------------
  virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseMove(ShiftState shift, int x, int y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  // Accept := false, or true and then OnDragOver's word when a handler is assigned.
  virtual void DragOver(QObject* source, int x, int y, DragState state, bool& accept);
  virtual void DragDrop(QObject* source, int x, int y);
  // A drag from this control ended without a drop; nothing in the base.
  virtual void DragCanceled() {}
  virtual void DoStartDrag();
  virtual void DoEndDrag(QObject* target, int x, int y);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend class DragTracker;

  void FitSurface();
  void Pressed(QMouseEvent* event, bool doubleClick);
  // The part of `region` (this control's coordinates) shown from the surface by a live
  // SurfaceExposure; empty when none covers this control.
  QRegion ExposedPart(const QRegion& region) const;

  QImage surface_;
  kalvoran::platform::Canvas canvas_;
  unsigned state_ = 0;
  ControlCursor cursor_ = ControlCursor::Default;
  ControlCursor dragCursor_ = ControlCursor::Drag;
  kalvoran::platform::DragMode dragMode_ = kalvoran::platform::DragMode::Manual;
  // A left press on this control that may still become a click.
  bool clickPending_ = false;
  // Where the pointer was at the last pointer message (global coordinates).
  QPoint pointerGlobal_;
  std::intptr_t tag_ = 0;
  int drawDepth_ = 0;
  bool inToolkitPaint_ = false;
  bool flushing_ = false;
  QRect flushRect_;
  int flushCount_ = 0;
};

}  // namespace kalvoran::platform

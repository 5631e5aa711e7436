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
//
// Component state: a control created inside a form designer is "designing" for its whole
// life; while a stored form is read into it, it is "loading" until Loaded.

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Cursor.h"

namespace platform {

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

  // --- Cursor, tag, hint -----------------------------------------------------------------
  ControlCursor Cursor() const { return cursor_; }
  void SetCursor(ControlCursor value);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t value) { tag_ = value; }
  QString Hint() const { return toolTip(); }
  void SetHint(const QString& value) { setToolTip(value); }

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
  platform::Canvas& Canvas() { return canvas_; }
  const QImage& Surface() const { return surface_; }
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitSurface();

  QImage surface_;
  platform::Canvas canvas_;
  unsigned state_ = 0;
  ControlCursor cursor_ = ControlCursor::Default;
  std::intptr_t tag_ = 0;
  int drawDepth_ = 0;
  bool inToolkitPaint_ = false;
  bool flushing_ = false;
  QRect flushRect_;
  int flushCount_ = 0;
};

}  // namespace platform

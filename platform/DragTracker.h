#pragma once
// The drag of controls, followed by plain pointer tracking: the one drag the application can
// have at a time (there is one pointer). GraphicControl feeds it the source's pointer
// messages; it asks the controls under the pointer through DragOver, shows the drag or no-drop
// cursor, and ends the drag in DragDrop or DragCanceled and DoEndDrag of the source.
//
// Escape, the release of a button other than the left or the right one, the deactivation of
// the source's window, and the source being hidden or disabled cancel the drag. Every state
// change happens before the callbacks that report it, so a handler that runs a nested event
// loop (a message box) or begins a new drag finds the old one over.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "platform/Cursor.h"

namespace kalvoran::platform {

class GraphicControl;

class DragTracker : public QObject {
 public:
  static DragTracker& Instance();

  bool Tracking() const { return source_ != nullptr; }
  bool IsSource(const GraphicControl& control) const { return source_ == &control; }
  bool Active() const { return active_; }

  // A drag prepared at `pressGlobal`: it becomes active once the pointer has moved `threshold`
  // pixels (Manhattan length) from there.
  void Begin(GraphicControl& source, const QPoint& pressGlobal, int threshold);
  // Makes the drag active at once and passes over the pointer's place.
  void Activate(const QPoint& global);
  void PointerMoved(const QPoint& global);
  // A button was released at `global`: drop there if the control under it accepts.
  void Released(const QPoint& global);
  void Cancel();
  // Cancels only a drag whose source is `control`.
  void CancelFrom(const GraphicControl& control);
  // The source is being destroyed: end without calling it.
  void Forget(const GraphicControl& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DragTracker() = default;
  void DragTo(const QPoint& global);
  void Finish(bool drop, const QPoint& global);
  // Ends the tracking: no source, no filter, the cursor as before the drag.
  void Clear();
  void ShowCursor(ControlCursor cursor);

  QPointer<GraphicControl> source_;
  QPointer<GraphicControl> target_;  // the control the pointer is over, if it is one
  QPoint pressGlobal_;
  QPoint lastGlobal_;
  int threshold_ = 0;
  bool active_ = false;
  bool cursorShown_ = false;
  unsigned serial_ = 0;  // counts drags, so a callback can tell whether its drag still runs
};

}  // namespace kalvoran::platform

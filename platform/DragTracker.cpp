#include "platform/DragTracker.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/GraphicControl.h"

namespace kalvoran::platform {

DragTracker& DragTracker::Instance() {
  static DragTracker tracker;
  return tracker;
}

void DragTracker::Begin(GraphicControl& source, const QPoint& pressGlobal, int threshold) {
  ++serial_;
  source_ = &source;
  target_ = nullptr;
  pressGlobal_ = lastGlobal_ = pressGlobal;
  threshold_ = threshold < 0 ? 0 : threshold;
  active_ = false;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

void DragTracker::Activate(const QPoint& global) {
  if (!Tracking() || active_) return;
  active_ = true;
  DragTo(global);
}

void DragTracker::PointerMoved(const QPoint& global) {
  if (!Tracking()) return;
  if (!active_) {
    if ((global - pressGlobal_).manhattanLength() < threshold_) return;
    active_ = true;
  }
  DragTo(global);
}

void DragTracker::DragTo(const QPoint& global) {
  lastGlobal_ = global;
  const unsigned serial = serial_;
  QPointer<GraphicControl> source = source_;
  QPointer<GraphicControl> target = source->DragTargetAt(global);
  DragState state = DragState::Move;
  if (target != target_) {
    if (GraphicControl* old = target_) {
      // The pointer left that control: its last word no longer counts.
      bool ignored = false;
      const QPoint p = old->mapFromGlobal(global);
      old->DragOver(source, p.x(), p.y(), DragState::Leave, ignored);
      if (serial != serial_ || !source) return;
    }
    target_ = target;
    state = DragState::Enter;
  }
  bool accept = false;
  if (target) {
    const QPoint p = target->mapFromGlobal(global);
    target->DragOver(source, p.x(), p.y(), state, accept);
    if (serial != serial_ || !source) return;
  }
  ShowCursor(target && accept ? source->DragCursor() : ControlCursor::NoDrop);
}

void DragTracker::Released(const QPoint& global) {
  if (!Tracking()) return;
  const unsigned serial = serial_;
  // The pointer came to the release point: pass over it first if the last move did not.
  if (active_ && global != lastGlobal_) {
    DragTo(global);
    if (serial != serial_) return;
  }
  Finish(true, global);
}

void DragTracker::Cancel() {
  if (Tracking()) Finish(false, lastGlobal_);
}

void DragTracker::CancelFrom(const GraphicControl& control) {
  if (IsSource(control)) Cancel();
}

void DragTracker::Forget(const GraphicControl& control) {
  if (IsSource(control)) Clear();
}

void DragTracker::Finish(bool drop, const QPoint& global) {
  QPointer<GraphicControl> source = source_;
  QPointer<GraphicControl> target = target_;
  const bool wasActive = active_;
  Clear();
  if (!source) return;

  bool dropped = false;
  QPoint at = source->mapFromGlobal(global);
  if (drop && wasActive && target) {
    // The control under the pointer is asked once more; if it accepts, it takes the drop.
    const QPoint p = target->mapFromGlobal(global);
    bool accept = false;
    target->DragOver(source, p.x(), p.y(), DragState::Leave, accept);
    if (accept && target && source) {
      target->DragDrop(source, p.x(), p.y());
      dropped = true;
      at = p;
    }
  }
  if (!source) return;
  if (!dropped) source->DragCanceled();
  if (source) source->DoEndDrag(dropped ? target.data() : nullptr, at.x(), at.y());
}

void DragTracker::Clear() {
  source_ = nullptr;
  target_ = nullptr;
  active_ = false;
  ++serial_;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
  if (cursorShown_) {
    cursorShown_ = false;
    QGuiApplication::restoreOverrideCursor();
  }
}

void DragTracker::ShowCursor(ControlCursor cursor) {
  const QCursor shape(ToQtCursor(cursor));
  if (cursorShown_) {
    QGuiApplication::changeOverrideCursor(shape);
  } else {
    cursorShown_ = true;
    QGuiApplication::setOverrideCursor(shape);
  }
}

bool DragTracker::eventFilter(QObject* watched, QEvent* event) {
  if (!Tracking()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape belongs to the drag: it ends it and goes no further.
        Cancel();
        return true;
      }
      break;
    case QEvent::MouseButtonRelease: {
      // Only the left or the right button drops. The release of any other cancels the drag
      // and then goes on as an ordinary release, as after Escape.
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (button != Qt::LeftButton && button != Qt::RightButton) Cancel();
      break;
    }
    case QEvent::WindowDeactivate:
      // The source's window lost the pointer and the keyboard to another window.
      if (watched == source_->window()) Cancel();
      break;
    default: break;
  }
  return false;
}

}  // namespace kalvoran::platform

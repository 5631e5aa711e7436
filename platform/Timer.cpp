/*
 * Passes each change of interval, enabled state or handler to Update, which derives from all three
 * whether the one QTimer runs.
 */
#include "platform/Timer.h"

namespace kalvoran::platform {

Timer::Timer(QObject* owner) : QObject(owner) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (onTimer_) onTimer_(this);
  });
}

void Timer::SetInterval(int value) {
  // Setting the same value again leaves a running count undisturbed; SetOnTimer has no such check.
  if (value == interval_) return;
  interval_ = value;
  Update();
}

void Timer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
}

void Timer::SetOnTimer(NotifyEvent handler) {
  onTimer_ = std::move(handler);
  Update();
}

void Timer::Update() {
  // A change restarts the count, as a fresh timer would.
  timer_.stop();
  if (enabled_ && interval_ > 0 && onTimer_) timer_.start(interval_);
}

}  // namespace kalvoran::platform

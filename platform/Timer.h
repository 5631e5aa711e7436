#pragma once
// A timer as a sub-component of its owner: it ticks every Interval milliseconds on the thread
// of its owner (the user-interface thread) while it is enabled, has a positive interval and a
// handler. It starts enabled with an interval of 1000 ms and no handler, so it does not tick
// until a handler is given. Freed with its owner.

#include <QObject>
#include <QTimer>
#include <functional>

namespace kalvoran::platform {

using NotifyEvent = std::function<void(QObject* Sender)>;

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* owner = nullptr);

  int Interval() const { return interval_; }
  void SetInterval(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  const NotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(NotifyEvent handler);

  // Whether the timer is ticking now.
  bool Active() const { return timer_.isActive(); }

 private:
  void Update();

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = true;
  NotifyEvent onTimer_;
};

}  // namespace kalvoran::platform

#pragma once
// An event of a control: one assignable handler, raised only when assigned.
//
//   control->OnMouseDown = [](QObject* sender, MouseButton b, ShiftState s, int x, int y) { … };
//   control->OnMouseDown = nullptr;        // unassigned again
//   if (control->OnClick) …                // is a handler assigned?

#include <functional>
#include <utility>

namespace platform {

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class F>
  Event& operator=(F&& handler) {
    handler_ = Handler(std::forward<F>(handler));
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Calls the handler; only call it after checking that one is assigned.
  R operator()(Args... args) const { return handler_(std::forward<Args>(args)...); }

 private:
  Handler handler_;
};

}  // namespace platform

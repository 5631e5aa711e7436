#pragma once
// An event of a control: one assignable handler, raised only when assigned.
//
//   control->OnMouseDown = [](QObject* sender, MouseButton b, ShiftState s, int x, int y) { … };
//   control->OnMouseDown = nullptr;        // unassigned again
//   if (control->OnClick) …                // is a handler assigned?
//   control->OnClick = [before = control->OnClick.Assigned()](QObject* s) { before(s); … };
//
// The owner may watch assignments (SetChangeHook) when another object must know whether a
// handler is there.

#include <functional>
#include <utility>

namespace kalvoran::platform {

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
    if (changed_) changed_();
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(handler_); }
  // The handler now assigned: a new handler may keep it and call it first.
  const Handler& Assigned() const { return handler_; }

  // Calls the handler; only call it after checking that one is assigned.
  R operator()(Args... args) const { return handler_(std::forward<Args>(args)...); }

  void SetChangeHook(std::function<void()> hook) { changed_ = std::move(hook); }

 private:
  Handler handler_;
  std::function<void()> changed_;
};

}  // namespace kalvoran::platform

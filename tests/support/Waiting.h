#pragma once
// Waiting in tests while the main thread handles its messages: until a condition holds (with a
// bound), or for a fixed time so that anything still on its way can arrive.
#include <chrono>
#include <functional>

#include "platform/thread/Thread.h"

namespace kalvoran::testsupport {

inline bool WaitUntil(const std::function<bool()>& done, int seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) kalvoran::platform::WaitForMessages(20);
  return done();
}

inline void Settle(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) kalvoran::platform::WaitForMessages(10);
}

}  // namespace kalvoran::testsupport

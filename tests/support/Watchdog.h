#pragma once
// A bound on how long one step of a test may take. A step that hangs (a thread that is never
// joined, a halt that waits forever) ends the test program with a message that names it,
// instead of leaving the test runner to time out without a word.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace kalvoran::testsupport {

class Watchdog {
 public:
  Watchdog(std::string step, std::chrono::milliseconds limit)
      : step_(std::move(step)), guard_([this, limit] { Guard(limit); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    finishedChanged_.notify_one();
    guard_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Guard(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (finishedChanged_.wait_for(lock, limit, [this] { return finished_; })) return;
    std::fprintf(stderr, "FAILED: %s did not finish within %lld ms\n", step_.c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::abort();
  }

  std::string step_;
  std::mutex mutex_;
  std::condition_variable finishedChanged_;
  bool finished_ = false;
  std::thread guard_;  // last: it starts once the rest is built
};

// Runs `step`, ending the test program if it has not returned within `limit`.
template <typename Step>
void FinishesWithin(std::chrono::milliseconds limit, const std::string& what, Step&& step) {
  const Watchdog watchdog(what, limit);
  std::forward<Step>(step)();
}

}  // namespace kalvoran::testsupport

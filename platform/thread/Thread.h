#pragma once
// A worker thread in the style the engine was written against: created suspended, runs
// Execute until terminated, hands calls to the main thread with Synchronize, and can be
// suspended by the main thread while it waits inside Synchronize.
//
// Suspension is cooperative: it takes hold when the thread next leaves Synchronize (or
// before Execute first runs). That is the only place the engine protocol suspends it.
// Derived classes must call Shutdown() in their destructor, before their own members die.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ThreadPriority.h"

class QObject;

namespace kalvoran::platform {

class Thread {
 public:
  Thread();  // the thread is created suspended; the first Resume starts it
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  void Resume();
  void Suspend();
  bool Suspended() const;

  void Terminate();
  bool Terminated() const { return terminated_.load(); }

  void SetPriority(ThreadPriority priority);
  ThreadPriority Priority() const { return priority_.load(); }

 protected:
  virtual void Execute() = 0;

  // Runs call on the main thread and blocks until it has returned; afterwards waits while
  // suspended. Returns false without running call once the thread is being terminated.
  bool Synchronize(const std::function<void()>& call);

  // Terminates, wakes the thread wherever it waits, and joins it. Idempotent.
  void Shutdown();

 private:
  void Run();
  void RunPendingCall();
  void ApplyPriority();

  std::unique_ptr<QObject> waker_;
  std::thread thread_;
  std::atomic<int> nativeId_{0};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool suspended_ = true;
  bool started_ = false;
  const std::function<void()>* pendingCall_ = nullptr;
  bool callDone_ = false;
  std::atomic<bool> terminated_{false};
  std::atomic<ThreadPriority> priority_{ThreadPriority::Normal};
};

// Handles the window system's pending messages and returns.
void ProcessMessages();
// Waits until at least one message arrives (at most maxWaitMs), then handles what is pending.
void WaitForMessages(int maxWaitMs);

}  // namespace kalvoran::platform

// The worker thread: suspended creation, Synchronize onto the main thread, suspension inside
// Synchronize, and teardown from every state.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>

#include "platform/thread/Thread.h"

namespace kalvoran::platform {
namespace {

// Each cycle reports to the main thread, which may suspend it there.
class CyclingThread : public Thread {
 public:
  std::atomic<int> cycles{0};
  int mainThreadCalls = 0;  // touched on the main thread only
  bool suspendAtCycleEnd = true;
  std::atomic<bool> spinInsteadOfReporting{false};

  ~CyclingThread() override { Shutdown(); }

 protected:
  void Execute() override {
    while (!Terminated()) {
      if (spinInsteadOfReporting) continue;  // a long search that never reports
      ++cycles;
      Synchronize([this] {
        ++mainThreadCalls;
        if (suspendAtCycleEnd) Suspend();
      });
    }
  }
};

void WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) WaitForMessages(50);
  ASSERT_TRUE(done());
}

class ThreadTest : public ::testing::Test {
 protected:
  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
};

TEST_F(ThreadTest, CreatedSuspendedAndRunsOneCyclePerResume) {
  CyclingThread thread;
  EXPECT_TRUE(thread.Suspended());
  WaitForMessages(20);
  EXPECT_EQ(thread.cycles, 0);
  for (int round = 1; round <= 3; ++round) {
    thread.Resume();
    WaitUntil([&] { return thread.Suspended() && thread.mainThreadCalls == round; });
    EXPECT_EQ(thread.cycles, round);
  }
}

TEST_F(ThreadTest, TeardownNeverStarted) { CyclingThread thread; }

TEST_F(ThreadTest, TeardownWhileSuspendedInsideSynchronize) {
  CyclingThread thread;
  thread.Resume();
  WaitUntil([&] { return thread.mainThreadCalls == 1; });
}

TEST_F(ThreadTest, TeardownWhileWaitingForTheMainThread) {
  // The main thread never handles the call: destruction must still end the thread.
  CyclingThread thread;
  thread.Resume();
  while (thread.cycles == 0) std::this_thread::yield();
}

TEST_F(ThreadTest, TeardownWhileBusy) {
  CyclingThread thread;
  thread.spinInsteadOfReporting = true;
  thread.Resume();
}

TEST_F(ThreadTest, ResumingARunningThreadChangesNothing) {
  CyclingThread thread;
  thread.suspendAtCycleEnd = false;
  thread.Resume();
  thread.Resume();
  WaitUntil([&] { return thread.mainThreadCalls >= 5; });
  EXPECT_FALSE(thread.Suspended());
}

TEST_F(ThreadTest, PriorityIsStoredAndAppliedWithoutFailing) {
  CyclingThread thread;
  thread.SetPriority(ThreadPriority::Idle);
  thread.Resume();
  WaitUntil([&] { return thread.Suspended() && thread.mainThreadCalls == 1; });
  for (auto p : {ThreadPriority::Lowest, ThreadPriority::Highest, ThreadPriority::Normal}) {
    thread.SetPriority(p);
    EXPECT_EQ(thread.Priority(), p);
  }
}

}  // namespace
}  // namespace kalvoran::platform

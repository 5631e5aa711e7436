// The worker thread: suspended creation, Synchronize onto the main thread, suspension inside
// Synchronize, and teardown from every state.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/thread/Thread.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::platform {
namespace {

// Each cycle reports to the main thread, which may suspend it there.
class CyclingThread : public Thread {
 public:
  std::atomic<int> cycles{0};
  int mainThreadCalls = 0;  // touched on the main thread only
  bool suspendAtCycleEnd = true;
  std::atomic<bool> spinInsteadOfReporting{false};
  std::atomic<int> kernelId{0};  // the thread's id for the scheduler, once it runs

  ~CyclingThread() override { Shutdown(); }

 protected:
  void Execute() override {
    kernelId = static_cast<int>(syscall(SYS_gettid));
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

// Destroys the thread, failing the test program if that does not end within a bound.
void DestroyWithinBound(std::unique_ptr<CyclingThread>& thread) {
  kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "destroying the thread", [&] { thread.reset(); });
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

TEST_F(ThreadTest, ASuspendInsideSynchronizeHoldsTheThreadThere) {
  CyclingThread thread;
  thread.Resume();
  WaitUntil([&] { return thread.mainThreadCalls == 1; });
  // The call has returned to the thread, which must now stay inside Synchronize: no next cycle.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(thread.cycles, 1);
  EXPECT_TRUE(thread.Suspended());
  thread.Resume();
  WaitUntil([&] { return thread.mainThreadCalls == 2; });
  EXPECT_EQ(thread.cycles, 2);
}

TEST_F(ThreadTest, TeardownNeverStarted) {
  auto thread = std::make_unique<CyclingThread>();
  DestroyWithinBound(thread);
}

TEST_F(ThreadTest, TeardownWhileSuspendedInsideSynchronize) {
  auto thread = std::make_unique<CyclingThread>();
  thread->Resume();
  WaitUntil([&] { return thread->mainThreadCalls == 1; });
  DestroyWithinBound(thread);
}

TEST_F(ThreadTest, TeardownWhileWaitingForTheMainThread) {
  // The main thread never handles the call: destruction must still end the thread.
  auto thread = std::make_unique<CyclingThread>();
  thread->Resume();
  while (thread->cycles == 0) std::this_thread::yield();
  DestroyWithinBound(thread);
}

TEST_F(ThreadTest, TeardownWhileBusy) {
  auto thread = std::make_unique<CyclingThread>();
  thread->spinInsteadOfReporting = true;
  thread->Resume();
  DestroyWithinBound(thread);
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

TEST_F(ThreadTest, PriorityReachesTheScheduler) {
  if (getpriority(PRIO_PROCESS, 0) != 0) GTEST_SKIP() << "the test expects to run at the normal priority";
  CyclingThread thread;
  thread.SetPriority(ThreadPriority::Lower);
  thread.Resume();
  WaitUntil([&] { return thread.Suspended() && thread.mainThreadCalls == 1; });
  const int tid = thread.kernelId;
  ASSERT_NE(tid, 0);
  const auto nice = [tid] {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  };
  // Applied when the thread started, then on every change; lowering is always allowed.
  EXPECT_EQ(sched_getscheduler(tid), SCHED_OTHER);
  EXPECT_EQ(nice(), 5);
  thread.SetPriority(ThreadPriority::Lowest);
  EXPECT_EQ(nice(), 10);
  thread.SetPriority(ThreadPriority::Idle);
  EXPECT_EQ(sched_getscheduler(tid), SCHED_IDLE);
  // Raising needs the privilege to do so; without it the thread keeps what it has.
  bool mayRaise = false;
  std::thread probe(
      [&mayRaise] { mayRaise = setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -1) == 0; });
  probe.join();
  thread.SetPriority(ThreadPriority::Highest);
  if (mayRaise) {
    EXPECT_EQ(sched_getscheduler(tid), SCHED_OTHER);
    EXPECT_EQ(nice(), -10);
    thread.SetPriority(ThreadPriority::Normal);
    EXPECT_EQ(nice(), 0);
  }
}

}  // namespace
}  // namespace kalvoran::platform

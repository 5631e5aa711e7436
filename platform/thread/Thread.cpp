#include "platform/thread/Thread.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

namespace kalvoran::platform {

namespace {
int NiceValue(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Idle: return 19;
    case ThreadPriority::Lowest: return 10;
    case ThreadPriority::Lower: return 5;
    case ThreadPriority::Normal: return 0;
    case ThreadPriority::Higher: return -5;
    case ThreadPriority::Highest: return -10;
    case ThreadPriority::TimeCritical: return -15;
  }
  return 0;
}

// Receives the wake-up events posted by worker threads. It never looks at the event itself:
// whatever arrives, it runs the pending call, which is guarded by the thread's own mutex.
class MainThreadWaker : public QObject {
 public:
  explicit MainThreadWaker(std::function<void()> onWake) : onWake_(std::move(onWake)) {}
  bool event(QEvent*) override {
    onWake_();
    return true;
  }

 private:
  std::function<void()> onWake_;
};

// Hands the main thread a wake-up event made on the calling worker thread. Qt's event queue
// is guarded by a lock the thread sanitizer cannot see, so the main thread's first look at the
// event (an application-wide event filter reads its type) seems to race with its making here;
// the sanitizer's suppressions name this function for exactly that hand-over.
[[gnu::noinline]] void PostWakeUpEvent(QObject* waker) { QCoreApplication::postEvent(waker, new QEvent(QEvent::User)); }

bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}
}  // namespace

Thread::Thread() : waker_(std::make_unique<MainThreadWaker>([this] { RunPendingCall(); })) {}

Thread::~Thread() { Shutdown(); }

void Thread::Resume() {
  std::lock_guard lock(mutex_);
  if (terminated_) return;
  suspended_ = false;
  if (!started_) {
    started_ = true;
    thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void Thread::Suspend() {
  std::lock_guard lock(mutex_);
  suspended_ = true;
}

bool Thread::Suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_ || !started_;
}

void Thread::Terminate() {
  std::lock_guard lock(mutex_);
  terminated_ = true;
  wake_.notify_all();
}

void Thread::SetPriority(ThreadPriority priority) {
  priority_ = priority;
  ApplyPriority();
}

void Thread::ApplyPriority() {
  const int tid = nativeId_.load();
  if (tid == 0) return;  // applied when the thread starts
  const ThreadPriority priority = priority_.load();
  sched_param param{};
  // The idle class runs only when nothing else wants the core; every other level is a
  // nice value of the normal class. A refused raise (no privilege) simply leaves it as is.
  sched_setscheduler(tid, priority == ThreadPriority::Idle ? SCHED_IDLE : SCHED_OTHER, &param);
  setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceValue(priority));
}

void Thread::Run() {
  nativeId_ = static_cast<int>(syscall(SYS_gettid));
  ApplyPriority();
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !suspended_ || terminated_; });
  }
  if (!terminated_) Execute();
}

bool Thread::Synchronize(const std::function<void()>& call) {
  if (OnMainThread()) {
    call();
    return true;
  }
  std::unique_lock lock(mutex_);
  if (terminated_) return false;
  pendingCall_ = &call;
  callDone_ = false;
  PostWakeUpEvent(waker_.get());
  wake_.wait(lock, [this] { return callDone_ || terminated_; });
  const bool ran = callDone_;
  pendingCall_ = nullptr;
  // Suspended by the main thread during the call: stay here until resumed.
  wake_.wait(lock, [this] { return !suspended_ || terminated_; });
  return ran && !terminated_;
}

void Thread::RunPendingCall() {
  const std::function<void()>* call = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (terminated_ || pendingCall_ == nullptr || callDone_) return;
    call = pendingCall_;
  }
  (*call)();
  std::lock_guard lock(mutex_);
  callDone_ = true;
  wake_.notify_all();
}

void Thread::Shutdown() {
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void ProcessMessages() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForMessages(int maxWaitMs) {
  if (QCoreApplication::instance() == nullptr) return;
  // Blocks until an event arrives; the timer bounds the wait. Both die with this scope.
  QObject deadlineContext;
  QTimer::singleShot(maxWaitMs, &deadlineContext, [] {});
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace kalvoran::platform

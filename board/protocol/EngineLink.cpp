#include "board/protocol/EngineLink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/thread/Thread.h"

namespace kalvoran::protocol {

namespace {
// While a halt waits it handles window messages, and one of them may close the window that
// owns this link (Escape, "Beenden"): a window deleted there would be gone when the halt
// returns into it. So the deletions asked for meanwhile are held back and asked for again
// once the wait is over; they then happen when control is back in the event loop.
class DeferredDeletesHeld : public QObject {
 public:
  DeferredDeletesHeld() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
  }
  ~DeferredDeletesHeld() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QObject>& object : held_)
      if (object) QCoreApplication::postEvent(object, new QDeferredDeleteEvent());
  }
  DeferredDeletesHeld(const DeferredDeletesHeld&) = delete;
  DeferredDeletesHeld& operator=(const DeferredDeletesHeld&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only widgets are held back (the window is one). Events for other receivers, such as the
    // engine thread's wake-up call posted from that thread, are passed on without a look.
    if (!watched->isWidgetType() || event->type() != QEvent::DeferredDelete) return false;
    held_.emplace_back(watched);
    return true;
  }

 private:
  std::vector<QPointer<QObject>> held_;
};
}  // namespace

EngineLink::EngineLink(GameControl& control, bool withThread) : control_(control), game_(control.Game()) {
  control_.SetEngineStop(this);
  if (!withThread) return;
  thread_ = std::make_unique<kalvoran::engine::TChessThread>();
  thread_->Wire([this] { return Snapshot(); },
                [this](int from, int to) {
                  inEngineReport_ = true;
                  const bool executed = control_.ExecuteMove(rules::SquareFromIndex(from), rules::SquareFromIndex(to));
                  inEngineReport_ = false;
                  return executed;
                },
                [this](bool computerMoved) { EngineCycleEnded(computerMoved); });
}

EngineLink::~EngineLink() {
  thread_.reset();
  control_.SetEngineStop(nullptr);
}

void EngineLink::SetComputerPlaysWhite(bool value) {
  control_.HaltEngine();
  computerPlaysWhite_ = value;
  StartEngine();
}

void EngineLink::SetComputerPlaysBlack(bool value) {
  control_.HaltEngine();
  computerPlaysBlack_ = value;
  StartEngine();
}

void EngineLink::SetSearchDepth(int depth) { searchDepth_ = std::clamp(depth, 1, 8); }

void EngineLink::SetThinkingPriority(kalvoran::platform::ThreadPriority priority) {
  thinkingPriority_ = priority;
  if (thread_) thread_->SetPriority(priority);
}

bool EngineLink::ComputerToMove() const {
  return (computerPlaysWhite_ && game_.WhiteToMove()) || (computerPlaysBlack_ && !game_.WhiteToMove());
}

kalvoran::engine::BoardSnapshot EngineLink::Snapshot() const {
  kalvoran::engine::BoardSnapshot s;
  s.board.assign(game_.Board().data(), game_.Board().size());
  s.whiteToMove = game_.WhiteToMove();
  s.computerPlaysWhite = computerPlaysWhite_;
  s.computerPlaysBlack = computerPlaysBlack_;
  s.castlingAllowed = game_.CastlingAllowed();
  s.enPassant = rules::SquareIndex(game_.EnPassant());
  s.searchDepth = searchDepth_;
  s.thinkingPriority = thinkingPriority_;
  return s;
}

void EngineLink::StopEngineThread() {
  if (customEngine_ || !thread_ || inEngineReport_) return;
  thread_->SetStopRequested(true);
  // The thread suspends itself only in EngineCycleEnded, which runs from this very
  // message handling once the search has unwound.
  const DeferredDeletesHeld deletionsHeld;
  while (!thread_->Suspended()) kalvoran::platform::WaitForMessages(50);
}

void EngineLink::StartEngine() {
  if (DesigningOrLoading()) return;
  if (!customEngine_) {
    if (!thread_) return;
    thread_->SetStopRequested(false);
    thread_->Resume();
    return;
  }
  if (!ComputerToMove() || !onCalculateMove || control_.EngineHalted()) return;
  // A handler that shows a dialog lets messages in, and with them the trigger again.
  if (inCustomEngine_) return;
  inCustomEngine_ = true;
  Square from = Square::None, to = Square::None;
  onCalculateMove(from, to);
  if (!control_.EngineHalted() && !control_.ExecuteMove(from, to) && onCalculationFailed) onCalculationFailed(from, to);
  inCustomEngine_ = false;
}

void EngineLink::EngineCycleEnded(bool computerMoved) {
  thread_->ClearThinking();
  thread_->Suspend();
  // Only a cycle that moved for the computer goes straight on (it may have to answer
  // itself); otherwise the thread stays idle until the next StartEngine.
  if (!thread_->StopRequested() && computerMoved) StartEngine();
}

bool EngineLink::PlayHumanMove(Square from, Square to) {
  control_.HaltEngine();
  const bool executed = control_.ExecuteMove(from, to);
  control_.ClearEngineHalted();
  StartEngine();
  return executed;
}

void EngineLink::CustomEngineTrigger() {
  if (!control_.EngineHalted() && customEngine_ && ComputerToMove() && !DesigningOrLoading()) StartEngine();
}

}  // namespace kalvoran::protocol

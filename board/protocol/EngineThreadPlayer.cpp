#include "board/protocol/EngineThreadPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <vector>

#include "board/protocol/EngineSquares.h"
#include "platform/thread/Thread.h"

namespace kalvoran::protocol {

namespace {
// While a stop waits it handles window messages, and one of them may close the window that
// owns this player (Escape, "Beenden"): a window deleted there would be gone when the stop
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

EngineThreadPlayer::EngineThreadPlayer(const rules::ChessGame& game, const Settings& settings, CycleEnded cycleEnded)
    : game_(game),
      settings_(settings),
      cycleEnded_(std::move(cycleEnded)),
      thread_(std::make_unique<kalvoran::engine::TChessThread>()) {
  thread_->Wire([this] { return Snapshot(); }, [this](kalvoran::engine::EngineMove best) { return ReportMove(best); },
                [this](bool computerMoved) { EndCycle(computerMoved); });
}

EngineThreadPlayer::~EngineThreadPlayer() = default;

kalvoran::engine::BoardSnapshot EngineThreadPlayer::Snapshot() {
  servedRun_ = runs_;
  kalvoran::engine::BoardSnapshot s;
  s.board.assign(game_.Board().data(), game_.Board().size());
  s.whiteToMove = game_.WhiteToMove();
  // The snapshot speaks of the side to move only: the thread searches when that side was asked.
  const bool askedNow = asked_ && askedWhite_ == game_.WhiteToMove();
  s.computerPlaysWhite = askedNow && game_.WhiteToMove();
  s.computerPlaysBlack = askedNow && !game_.WhiteToMove();
  s.castlingAllowed = game_.CastlingAllowed();
  s.enPassant = rules::SquareIndex(game_.EnPassant());
  s.searchDepth = settings_.searchDepth;
  s.thinkingPriority = settings_.thinkingPriority;
  return s;
}

bool EngineThreadPlayer::ReportMove(kalvoran::engine::EngineMove best) {
  if (!answer_) return false;
  // Only the squares travel: the board promotes as it decides for its engine.
  const rules::Move move{SquareOfEngine(kalvoran::engine::MoveFrom(best)),
                         SquareOfEngine(kalvoran::engine::MoveTo(best))};
  inReport_ = true;
  const AnswerOutcome outcome = answer_(move);
  inReport_ = false;
  return outcome == AnswerOutcome::Played;
}

void EngineThreadPlayer::EndCycle(bool computerMoved) {
  thread_->ClearThinking();
  thread_->Suspend();
  if (servedRun_ != runs_ && !computerMoved && !thread_->StopRequested()) {
    // Asked again after this cycle had read the game: the next cycle takes the question. After
    // a move that question is about the position before it, so the cycle end asks anew.
    thread_->Resume();
    return;
  }
  asked_ = false;
  answer_ = nullptr;
  // Only a cycle that moved for the computer goes straight on (it may have to answer itself);
  // otherwise the thread stays idle until it is asked again.
  if (!thread_->StopRequested() && computerMoved && cycleEnded_) cycleEnded_();
}

void EngineThreadPlayer::Run() {
  ++runs_;
  thread_->SetStopRequested(false);
  thread_->Resume();
}

void EngineThreadPlayer::Ask(const rules::ChessGame&, Answer answer) {
  asked_ = true;
  askedWhite_ = game_.WhiteToMove();
  answer_ = std::move(answer);
  Run();
}

void EngineThreadPlayer::Cycle() {
  asked_ = false;
  answer_ = nullptr;
  Run();
}

void EngineThreadPlayer::Stop() {
  if (inReport_) return;
  thread_->SetStopRequested(true);
  // The thread suspends itself only in EndCycle, which runs from this very message handling
  // once the search has unwound.
  const DeferredDeletesHeld deletionsHeld;
  while (!thread_->Suspended()) kalvoran::platform::WaitForMessages(50);
}

}  // namespace kalvoran::protocol

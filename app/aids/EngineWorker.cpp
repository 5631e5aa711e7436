#include "app/aids/EngineWorker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <string>

namespace kalvoran::app {

namespace {
// The nice value of a background search: the game's engine (normal class) gets about nine
// tenths of a core they share, and the window stays quick.
constexpr int kBackgroundNice = 10;

SearchReport ReportOf(const engine::ChessEngine& engine, int depth) {
  SearchReport report{depth, engine.RootScore, engine.NodeCount, engine.LineTable[0][0], {}};
  report.line.assign(engine.LineTable[0], engine.LineTable[0] + engine.LineLength[0]);
  return report;
}
}  // namespace

void EngineWorker::Start(const rules::ChessGame& game, int depth, Share share, Report iteration, Report finished) {
  Cancel();
  iteration_ = std::move(iteration);
  finished_ = std::move(finished);
  running_ = true;
  const unsigned generation = ++generation_;
  // Everything the thread reads is copied here; the engine is its alone until it is joined.
  engine_ = std::make_unique<engine::ChessEngine>();
  const std::string board(game.Board().data(), game.Board().size());
  const bool white = game.WhiteToMove();
  const auto castling = static_cast<std::uint8_t>(game.CastlingAllowed());
  const int enPassant = rules::SquareIndex(game.EnPassant());
  const bool reportIterations = static_cast<bool>(iteration_);
  worker_ = std::thread(
      [this, generation, board, white, castling, enPassant, depth, share, reportIterations, engine = engine_.get()] {
        if (share == Share::Background)
          setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBackgroundNice);
        if (reportIterations)
          engine->IterationDone = [this, generation, engine](int done) { Post(generation, *engine, done, false); };
        engine->FindBestMove(board.c_str(), white, castling, enPassant, depth);
        if (engine->StopRequested) return;
        Post(generation, *engine, depth, true);
      });
}

void EngineWorker::Post(unsigned generation, const engine::ChessEngine& engine, int depth, bool last) {
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back({generation, ReportOf(engine, depth), last});
  }
  // Qt frees the event once it is handled; nothing but Qt reads it.
  QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void EngineWorker::customEvent(QEvent* /*wakeUp*/) {
  std::vector<Pending> arrived;
  {
    const std::lock_guard lock(mutex_);
    arrived.swap(pending_);
  }
  for (const Pending& pending : arrived) {
    // Checked for each: a report handled here may have started the next search.
    if (pending.generation != generation_ || !running_) continue;
    // A copy is called: the call may start the next search, which replaces the handlers.
    if (!pending.last) {
      const Report call = iteration_;
      call(pending.report);
      continue;
    }
    running_ = false;
    const Report call = finished_;
    if (call) call(pending.report);
  }
}

void EngineWorker::Cancel() {
  ++generation_;
  running_ = false;
  if (!worker_.joinable()) return;
  engine_->StopRequested = true;
  worker_.join();
  engine_.reset();
  const std::lock_guard lock(mutex_);
  pending_.clear();
}

}  // namespace kalvoran::app

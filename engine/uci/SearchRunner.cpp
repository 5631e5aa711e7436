/*
 * Carries a search on a worker thread, which runs the engine and writes the answer, and, if there
 * is a hard time limit, a clock thread that stops the engine at the deadline. While they run,
 * stopRequested_ and searchEnded_ are shared under mutex_, and changed_ wakes whoever waits for
 * them. Start, Stop and Finish handle the thread objects without a lock, so they belong to one
 * calling thread.
 */
#include "engine/uci/SearchRunner.h"

#include <algorithm>
#include <utility>

#include "engine/MoveText.h"
#include "engine/uci/InfoLine.h"

namespace kalvoran::uci {

namespace {
using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

IterationReport ReportOf(const engine::ChessEngine& engine, int depth, Clock::time_point started) {
  IterationReport report{depth, engine.RootScore, engine.NodeCount, Since(started), {}};
  for (int j = 0; j < engine.LineLength[0]; ++j) report.line.push_back(engine::MoveText(engine.LineTable[0][j]));
  return report;
}
}  // namespace

void SearchRunner::Start(SearchJob job) {
  Stop();
  // Must exist before either thread starts, since both use it.
  engine_ = std::make_unique<engine::ChessEngine>();
  infinite_ = job.limits.infinite;
  stopRequested_ = false;
  searchEnded_ = false;
  if (job.limits.hardTime) clock_ = std::thread(&SearchRunner::WatchClock, this, job.started + *job.limits.hardTime);
  worker_ = std::thread([this, job = std::move(job)] { Run(job); });
}

void SearchRunner::Stop() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  // This flag ends the thinking; the notify below wakes the clock thread and an infinite search
  // that has finished but still holds back its answer.
  engine_->StopRequested = true;
  changed_.notify_all();
  Join();
}

void SearchRunner::Finish() {
  if (infinite_)
    Stop();
  else
    Join();
}

void SearchRunner::Join() {
  if (!worker_.joinable()) return;
  worker_.join();
  if (clock_.joinable()) clock_.join();
  // Freed only after both threads have ended, because the clock thread may write to it too.
  engine_.reset();
}

void SearchRunner::WatchClock(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // False means the deadline passed with neither flag set, so the engine is still at work.
  if (!changed_.wait_until(lock, deadline, [this] { return searchEnded_ || stopRequested_; }))
    engine_->StopRequested = true;
}

void SearchRunner::Run(const SearchJob& job) {
  std::string best;
  if (job.legalMoves.empty()) {
    // Mated or stalemated: nothing to search.
    out_.Write(std::string("info depth 0 score ") + (job.inCheck ? "mate 0" : "cp 0"));
  } else {
    engine::ChessEngine& engine = *engine_;
    engine.IterationDone = [&](int depth) {
      const IterationReport report = ReportOf(engine, depth, job.started);
      out_.Write(InfoLine(report));
      if (!report.line.empty()) best = report.line.front();
      // Comes after `best` is stored, so the iteration that uses up the limit still supplies the
      // move.
      if (job.limits.EndsAfterIteration(report.nodes, report.elapsed)) engine.StopRequested = true;
    };
    const EngineInput& p = job.position;
    engine.FindBestMove(p.board.data(), p.whiteToMove, p.castling, p.enPassant, job.limits.maxDepth);
  }
  std::unique_lock lock(mutex_);
  searchEnded_ = true;
  changed_.notify_all();
  if (job.limits.infinite) changed_.wait(lock, [this] { return stopRequested_; });
  lock.unlock();
  const bool legal = std::find(job.legalMoves.begin(), job.legalMoves.end(), best) != job.legalMoves.end();
  if (!legal) best = job.legalMoves.empty() ? "0000" : job.legalMoves.front();
  out_.Write("bestmove " + best);
}

}  // namespace kalvoran::uci

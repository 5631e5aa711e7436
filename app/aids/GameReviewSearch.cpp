#include "app/aids/GameReviewSearch.h"

#include <QMetaObject>
#include <memory>

namespace kalvoran::app {

void GameReviewSearch::Start(std::vector<notation::FenPosition> positions, int depth, Progress progress,
                             Finished finished) {
  Cancel();
  progress_ = std::move(progress);
  finished_ = std::move(finished);
  scores_.clear();
  total_ = static_cast<int>(positions.size());
  running_ = true;
  stop_ = false;
  scoresPosted_ = scoresTaken_ = 0;
  const unsigned generation = ++generation_;
  // The positions are the thread's own copy; nothing else is shared but the engine pointer.
  worker_ =
      std::thread([this, positions = std::move(positions), depth, generation] { Work(positions, depth, generation); });
}

void GameReviewSearch::Work(const std::vector<notation::FenPosition>& positions, int depth, unsigned generation) {
  for (const notation::FenPosition& position : positions) {
    // A fresh engine for every position: its search is then exactly the tool's.
    auto engine = std::make_unique<engine::ChessEngine>();
    {
      const std::lock_guard lock(engineMutex_);
      if (stop_) return;
      engine_ = engine.get();
    }
    const auto squares = position.BoardSquares();
    engine->FindBestMove(squares.data(), position.whiteToMove, position.castling, position.enPassant, depth);
    {
      const std::lock_guard lock(engineMutex_);
      engine_ = nullptr;
      if (stop_) return;
    }
    PostScore(generation, engine->RootScore);
    // One score on its way at a time: the worker waits until the main thread has it, so that
    // the hand-over is still in the worker's recent history when a race detector looks at it.
    std::unique_lock lock(engineMutex_);
    taken_.wait(lock, [&] { return stop_ || scoresTaken_ == scoresPosted_; });
    if (stop_) return;
  }
}

[[gnu::noinline]] void GameReviewSearch::PostScore(unsigned generation, int score) {
  {
    const std::lock_guard lock(engineMutex_);
    ++scoresPosted_;
  }
  QMetaObject::invokeMethod(
      this, [this, generation, score] { TakeScore(generation, score); }, Qt::QueuedConnection);
}

void GameReviewSearch::TakeScore(unsigned generation, int score) {
  if (generation != generation_ || !running_) return;
  {
    const std::lock_guard lock(engineMutex_);
    ++scoresTaken_;
  }
  taken_.notify_one();
  scores_.push_back(score);
  const int done = static_cast<int>(scores_.size());
  if (progress_) progress_(done, total_);
  if (!running_ || done < total_) return;  // cancelled while it showed the progress, or not done
  running_ = false;
  worker_.join();  // its last score is in: the thread is ending
  // Kept apart: what is called may start the next review.
  const Finished finished = std::move(finished_);
  const std::vector<int> scores = std::move(scores_);
  if (finished) finished(scores);
}

void GameReviewSearch::Cancel() {
  ++generation_;
  running_ = false;
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(engineMutex_);
    stop_ = true;
    if (engine_) engine_->StopRequested = true;
  }
  taken_.notify_one();
  worker_.join();
}

}  // namespace kalvoran::app

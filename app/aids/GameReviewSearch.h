#pragma once
// The engine's evaluation of every position of a game, worked out on a thread of its own so that
// the window keeps answering: for each position a fresh engine runs the same node-exact search
// as `schach-tool search DEPTH`, and each score comes back to the main thread through its event
// queue.

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "board/notation/Fen.h"
#include "engine/ChessEngine.h"

namespace kalvoran::app {

class GameReviewSearch : public QObject {
 public:
  // Called on the main thread after each position, with how many are done of how many.
  using Progress = std::function<void(int done, int total)>;
  // Called on the main thread once every position is searched: the root scores (centipawns,
  // the side to move's view), one per position.
  using Finished = std::function<void(const std::vector<int>& scores)>;

  GameReviewSearch() = default;
  ~GameReviewSearch() override { Cancel(); }
  GameReviewSearch(const GameReviewSearch&) = delete;
  GameReviewSearch& operator=(const GameReviewSearch&) = delete;

  // Searches each position to `depth` plies; a review still running is dropped.
  void Start(std::vector<notation::FenPosition> positions, int depth, Progress progress, Finished finished);
  // Stops at once, also inside a search, and forgets every score, also those on their way.
  void Cancel();
  bool Running() const { return running_; }

 private:
  void Work(const std::vector<notation::FenPosition>& positions, int depth, unsigned generation);
  // Hands one position's score from the worker thread to the main thread.
  void PostScore(unsigned generation, int score);
  void TakeScore(unsigned generation, int score);

  std::thread worker_;
  // The engine searching now, so that a cancel reaches into its search; and the scores handed
  // over, so that the worker waits for the main thread to take each one.
  std::mutex engineMutex_;
  std::condition_variable taken_;
  engine::ChessEngine* engine_ = nullptr;
  bool stop_ = false;  // these four under engineMutex_
  int scoresPosted_ = 0;
  int scoresTaken_ = 0;

  Progress progress_;
  Finished finished_;
  std::vector<int> scores_;
  int total_ = 0;
  // Counts the reviews started: a score that arrives for an earlier one is dropped.
  unsigned generation_ = 0;
  bool running_ = false;
};

}  // namespace kalvoran::app

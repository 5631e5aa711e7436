#pragma once
// The engine's move for one position, searched on a thread of its own so that the window keeps
// answering: a fresh engine runs the same node-exact search as `schach-tool search DEPTH`, and
// the move comes back to the main thread through its event queue.

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

#include "board/rules/ChessGame.h"
#include "engine/ChessEngine.h"

namespace kalvoran::app {

class HintSearch : public QObject {
 public:
  // Called on the main thread with the squares of the engine's move.
  using Found = std::function<void(const rules::Move& move)>;

  HintSearch() = default;
  ~HintSearch() override { Cancel(); }
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Searches the position `game` shows to `depth` plies; a search still running is dropped.
  void Start(const rules::ChessGame& game, int depth, Found found);
  // Stops a running search at once and forgets its move, also one already on its way.
  void Cancel();
  bool Running() const { return running_; }

 private:
  // Hands the move found on the worker thread to the main thread.
  void PostResult(unsigned generation, rules::Move move);
  std::unique_ptr<engine::ChessEngine> engine_;
  std::thread worker_;
  Found found_;
  // Counts the searches started: a move that arrives for an earlier one is dropped.
  unsigned generation_ = 0;
  bool running_ = false;
};

}  // namespace kalvoran::app

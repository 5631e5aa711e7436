#pragma once
// The engine's move for one position, found by an EngineWorker off the GUI thread.

#include <functional>

#include "app/aids/EngineWorker.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {

class HintSearch {
 public:
  // Called on the main thread with the squares of the engine's move.
  using Found = std::function<void(const rules::Move& move)>;

  // Searches the position `game` shows to `depth` plies; a search still running is dropped.
  void Start(const rules::ChessGame& game, int depth, Found found);
  // Stops a running search at once and forgets its move, also one already on its way.
  void Cancel() { worker_.Cancel(); }
  bool Running() const { return worker_.Running(); }

 private:
  EngineWorker worker_;
};

}  // namespace kalvoran::app

/*
 * Hands the search to the EngineWorker and turns the best move of its report from engine squares
 * into board squares before passing it on.
 */
#include "app/aids/HintSearch.h"

#include "board/protocol/EngineSquares.h"

namespace kalvoran::app {

void HintSearch::Start(const rules::ChessGame& game, int depth, Found found) {
  worker_.Start(game, depth, EngineWorker::Share::Normal, {}, [found = std::move(found)](const SearchReport& report) {
    if (found)
      found(rules::Move{protocol::SquareOfEngine(engine::MoveFrom(report.best)),
                        protocol::SquareOfEngine(engine::MoveTo(report.best))});
  });
}

}  // namespace kalvoran::app

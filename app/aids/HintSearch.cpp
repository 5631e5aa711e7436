#include "app/aids/HintSearch.h"

#include <QMetaObject>
#include <string>

#include "board/protocol/EngineSquares.h"

namespace kalvoran::app {

void HintSearch::Start(const rules::ChessGame& game, int depth, Found found) {
  Cancel();
  found_ = std::move(found);
  running_ = true;
  const unsigned generation = ++generation_;
  // Everything the thread reads is copied here; the engine is its alone until it is joined.
  engine_ = std::make_unique<engine::ChessEngine>();
  const std::string board(game.Board().data(), game.Board().size());
  const bool white = game.WhiteToMove();
  const auto castling = static_cast<std::uint8_t>(game.CastlingAllowed());
  const int enPassant = rules::SquareIndex(game.EnPassant());
  worker_ = std::thread([this, generation, board, white, castling, enPassant, depth, engine = engine_.get()] {
    engine->FindBestMove(board.c_str(), white, castling, enPassant, depth);
    if (engine->StopRequested) return;
    const engine::EngineMove best = engine->LineTable[0][0];
    const rules::Move move{protocol::SquareOfEngine(engine::MoveFrom(best)),
                           protocol::SquareOfEngine(engine::MoveTo(best))};
    PostResult(generation, move);
  });
}

[[gnu::noinline]] void HintSearch::PostResult(unsigned generation, rules::Move move) {
  QMetaObject::invokeMethod(
      this,
      [this, generation, move] {
        if (generation != generation_ || !running_) return;
        running_ = false;
        if (found_) found_(move);
      },
      Qt::QueuedConnection);
}

void HintSearch::Cancel() {
  ++generation_;
  running_ = false;
  if (!worker_.joinable()) return;
  engine_->StopRequested = true;
  worker_.join();
  engine_.reset();
}

}  // namespace kalvoran::app

// The hint's search on its own thread: the engine's move exactly as `schach-tool search` finds
// it, delivered on the main thread, and nothing delivered once dropped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <memory>
#include <optional>
#include <string>

#include "app/aids/HintSearch.h"
#include "board/notation/Fen.h"
#include "engine/ChessEngine.h"
#include "engine/MoveText.h"
#include "tests/app/SearchThreadTesting.h"

namespace kalvoran::app {
namespace {

using testing::App;
using testing::Game;

// What `schach-tool search DEPTH FEN` prints as its move.
std::string ToolMove(const rules::ChessGame& game, int depth) {
  auto engine = std::make_unique<engine::ChessEngine>();
  engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                       rules::SquareIndex(game.EnPassant()), depth);
  return engine::MoveText(engine->LineTable[0][0]);
}

void Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const char* const kMiddleGame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

TEST(HintSearch, FindsTheToolsMoveOnTheMainThread) {
  App();
  const struct {
    const char* fen;
    int depth;
  } cases[] = {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3},
               {kMiddleGame, 2},
               {"4k3/8/8/3p4/4N3/8/8/4K3 b - -", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const rules::ChessGame game = Game(c.fen);
    HintSearch search;
    std::optional<std::string> found;
    search.Start(game, c.depth, [&](const rules::Move& move) {
      EXPECT_EQ(QThread::currentThread(), App().thread());
      found = rules::SquareName(move.from) + rules::SquareName(move.to);
    });
    EXPECT_TRUE(search.Running());
    QElapsedTimer timer;
    timer.start();
    while (!found && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, ToolMove(game, c.depth).substr(0, 4));
    EXPECT_FALSE(search.Running());
  }
}

// Cancelled, restarted or destroyed while it searches deep: the search ends at once and the
// dropped answer never arrives.
TEST(HintSearch, ADroppedSearchAnswersNothing) {
  App();
  const rules::ChessGame game = Game(kMiddleGame);
  int answers = 0;
  {
    HintSearch search;
    search.Start(game, 12, [&](const rules::Move&) { ++answers; });
    Pump(50);
    search.Cancel();
    EXPECT_FALSE(search.Running());
    search.Start(game, 12, [&](const rules::Move&) { ++answers; });
    search.Start(game, 1, [&](const rules::Move&) { answers += 100; });  // drops the deep one
    QElapsedTimer timer;
    timer.start();
    while (answers < 100 && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(answers, 100);
    search.Start(game, 12, [&](const rules::Move&) { ++answers; });
    Pump(50);
  }  // destroyed while searching
  Pump(100);
  EXPECT_EQ(answers, 100);
}

}  // namespace
}  // namespace kalvoran::app

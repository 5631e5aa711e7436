// The analysis's search on its own thread: after each finished iteration it shows what
// `schach-tool search DEPTH` finds at that depth, on the main thread; a new position drops the
// old search, and a stop ends it at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/aids/AnalysisSearch.h"
#include "app/aids/AnalysisText.h"
#include "board/notation/Fen.h"
#include "engine/ChessEngine.h"
#include "tests/app/SearchThreadTesting.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::app {
namespace {

using testing::App;
using testing::Game;

using namespace std::chrono_literals;

// The line `schach-tool search DEPTH FEN` prints, said as the analysis says it.
QString ToolLine(const rules::ChessGame& game, int depth) {
  // A new engine for each call, so nothing kept from one depth or position can colour the next
  // expected line.
  auto engine = std::make_unique<engine::ChessEngine>();
  engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                       rules::SquareIndex(game.EnPassant()), depth);
  // Row 0 of the line table holds the best line from the root. Its first LineLength[0] entries are
  // copied and the rest of the row is left out.
  const std::vector<engine::EngineMove> pv(engine->LineTable[0], engine->LineTable[0] + engine->LineLength[0]);
  return QString("%1 %2 %3")
      .arg(depth)
      .arg(EvaluationText(engine->RootScore, game.WhiteToMove()), VariationText(game, pv));
}

QString Said(const AnalysisLine& line) {
  // The format must stay the same as in ToolLine, because the tests compare the two as plain
  // strings.
  return QString("%1 %2 %3").arg(line.depth).arg(line.evaluation, line.variation);
}

bool PumpUntil(const std::function<bool()>& done, int ms = 60000) {
  // The callbacks run on the main thread, so waiting has to process events; simply sleeping here
  // would keep the awaited line from ever being delivered.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The condition is asked once more after the loop, so a result that came in the last round
  // before the time ran out still counts as success.
  return done();
}

// Both sides have many pieces and can still castle, which makes the tree wide. The restart test
// relies on a search to depth 8 here still running when it is replaced or stopped.
const char* const kMiddleGame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

TEST(AnalysisSearch, EachDepthShowsWhatTheToolFindsAtThatDepth) {
  App();
  const struct {
    const char* fen;
    int depth;
  } cases[] = {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4},
               {kMiddleGame, 3},
               {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 4},
               {"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -", 4},
               {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -", 4},  // White mates in one
               {"6k1/8/8/8/8/8/5PPP/r6K w - -", 3}};     // White is mated
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const rules::ChessGame game = Game(c.fen);
    AnalysisSearch search;
    QStringList shown;
    bool finished = false;
    search.Start(
        game, c.depth,
        [&](const AnalysisLine& line) {
          // The callback appends to a list that the test reads without a lock, which is sound only
          // as long as it runs on the main thread.
          EXPECT_EQ(QThread::currentThread(), App().thread());
          shown << Said(line);
        },
        [&] { finished = true; });
    ASSERT_TRUE(PumpUntil([&] { return finished; }));
    EXPECT_FALSE(search.Running());
    QStringList expected;
    // One line is due for each depth from 1 up, so a case of depth 4 expects four. The position
    // where White is already mated gets no exception: its depth of 3 must still give three lines.
    for (int depth = 1; depth <= c.depth; ++depth) expected << ToolLine(game, depth);
    EXPECT_EQ(shown, expected);
  }
}

// A new position drops the deep search on the old one: only the new one's lines arrive. A stop
// ends a deep search at once, and nothing arrives after it.
TEST(AnalysisSearch, ARestartDropsTheOldSearchAndAStopEndsItAtOnce) {
  App();
  const rules::ChessGame deep = Game(kMiddleGame);
  // The black pawn on d5 can take the knight on e4. With so few pieces, two iterations are soon
  // done.
  const rules::ChessGame quick = Game("4k3/8/8/3p4/4N3/8/8/4K3 b - -");
  AnalysisSearch search;
  QStringList shown;
  bool finished = false;
  const auto show = [&](const AnalysisLine& line) { shown << Said(line); };
  // Both searches set the same flag, so an end wrongly reported by the dropped one would break off
  // the second wait too early.
  search.Start(deep, 8, show, [&] { finished = true; });
  // Waiting for a first line makes sure that the restart meets a search that is under way.
  ASSERT_TRUE(PumpUntil([&] { return !shown.isEmpty(); }));
  shown.clear();
  search.Start(quick, 2, show, [&] { finished = true; });
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  // The lists must be equal, so even a single late line from the deep search would show up here.
  EXPECT_EQ(shown, (QStringList{ToolLine(quick, 1), ToolLine(quick, 2)}));

  // The quick search left this true. It has to be false again for the last check to prove that a
  // stopped search does not report an end.
  finished = false;
  search.Start(deep, 8, show, [&] { finished = true; });
  // The two lines of the quick search are still in the list, so a third means that the new deep
  // search has begun to report.
  ASSERT_TRUE(PumpUntil([&] { return shown.size() > 2; }));
  testsupport::FinishesWithin(2s, "stopping the analysis", [&] { search.Stop(); });
  EXPECT_FALSE(search.Running());
  const qsizetype before = shown.size();
  // The condition never holds, so events are processed for the full 200 ms and a line still queued
  // at the stop would get its chance to arrive.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(shown.size(), before);
  EXPECT_FALSE(finished);
}

TEST(AnalysisText, EvaluationInPawnsFromWhitesView) {
  // A mate score lies as many half-moves below the bound as the mate is away, and the text counts
  // full moves, rounded up: mate - 3 is three half-moves, so 2. Scores are from the view of the
  // side to move, so with Black to move the sign turns and the text is #-2; in the same way -5
  // becomes +0,05.
  const std::int32_t mate = engine::ScoreBound;
  const struct {
    std::int32_t score;
    bool whiteToMove;
    const char* text;
  } cases[] = {{35, true, "+0,35"},        {35, false, "-0,35"},      {-120, true, "-1,20"},  {-5, false, "+0,05"},
               {0, false, "0,00"},         {1234, true, "+12,34"},    {mate - 1, true, "#1"}, {mate - 3, false, "#-2"},
               {-(mate - 2), true, "#-1"}, {-(mate - 4), false, "#2"}};
  for (const auto& c : cases) EXPECT_EQ(EvaluationText(c.score, c.whiteToMove), c.text) << c.score;
}

engine::EngineMove EngineMoveOf(const char* text) {
  // Squares count from a8 = 0 along the ranks down to h1 = 63: e2 gives 4 + (8 - 2) * 8 = 52.
  const auto square = [](const char* s) { return (s[0] - 'a') + (8 - (s[1] - '0')) * 8; };
  const std::string kinds = "pnbrqk";
  // A move of four characters has its closing null at index 4. A fifth character names the
  // promotion piece, and its place in kinds is the number packed: q gives 4.
  const bool promotes = text[4] != '\0';
  return engine::PackMove(square(text), square(text + 2), promotes ? static_cast<int>(kinds.find(text[4])) : 0,
                          promotes ? engine::MovePromotion : 0);
}

TEST(AnalysisText, VariationInGermanSanWithMoveNumbers) {
  const struct {
    const char* fen;
    std::vector<const char*> moves;
    const char* text;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"},
       "1. e4 e5 2. Sf3 Sc6 3. Lb5"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", {"e7e5", "d1h5"}, "1... e5 2. Dh5"},
      {"8/4P1k1/8/8/8/8/8/4K3 w - -", {"e7e8q", "g7f6", "e8e7"}, "1. e8=D Kf6 2. De7+"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {"e2e4", "e2e4", "e7e5"}, "1. e4"},  // ends there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<engine::EngineMove> line;
    for (const char* move : c.moves) line.push_back(EngineMoveOf(move));
    // In the last case the second e2e4 is not possible, since e2 is empty and Black is to move.
    // The text stops before it and also leaves out the e7e5 that follows.
    EXPECT_EQ(VariationText(Game(c.fen), line), QString::fromUtf8(c.text));
  }
}

}  // namespace
}  // namespace kalvoran::app

// The arithmetic behind the protocol: reading "go", sharing out the clock, the levels and
// ratings, and scores in centipawns or moves to mate.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/uci/InfoLine.h"
#include "engine/uci/SearchLimits.h"
#include "engine/uci/Strength.h"

namespace {

using namespace std::chrono_literals;
using namespace kalvoran::uci;

TEST(UciLimits, GoIsReadWordByWord) {
  std::string complaint;
  const GoCommand go =
      ParseGo("wtime 1000 btime -20 winc 10 binc 20 movestogo 7 depth 5 nodes 900 movetime 250 infinite", complaint);
  EXPECT_EQ(complaint, "");
  EXPECT_EQ(go.whiteTime, 1000ms);
  EXPECT_EQ(go.blackTime, 0ms);  // a clock run below zero is no time at all
  EXPECT_EQ(go.whiteIncrement, 10ms);
  EXPECT_EQ(go.blackIncrement, 20ms);
  EXPECT_EQ(go.movesToGo, 7);
  EXPECT_EQ(go.depth, 5);
  EXPECT_EQ(go.nodes, 900U);
  EXPECT_EQ(go.moveTime, 250ms);
  EXPECT_TRUE(go.infinite);

  const GoCommand odd = ParseGo("depth five ponder movetime 100", complaint);
  EXPECT_EQ(complaint, "Nach „depth“ folgt eine ganze Zahl; die Angabe wird übergangen.");
  EXPECT_FALSE(odd.depth);
  EXPECT_EQ(odd.moveTime, 100ms);
}

struct PlanCase {
  const char* go;
  bool whiteToMove;
  int maxDepth;
  std::optional<Milliseconds> softTime, hardTime;
  bool infinite;
};

TEST(UciLimits, PlansShareTheClockAndKeepAReserve) {
  const PlanCase cases[] = {
      {"depth 5", true, 5, {}, {}, false},
      {"depth 99", true, 63, {}, {}, false},
      {"depth 0", true, 1, {}, {}, false},
      {"depth -3", true, 1, {}, {}, false},
      {"", true, 4, {}, {}, false},
      {"infinite", true, 63, {}, {}, true},
      {"infinite wtime 1000 btime 1000 movetime 50", true, 63, {}, {}, true},  // runs until "stop"
      {"movetime 500", true, 4, {}, 500ms, false},
      {"movetime 0", true, 4, {}, 1ms, false},
      // 60 s: a reserve of 1 s + 30 ms, a thirtieth of the rest (1965 ms) plus ¾ of the increment.
      {"wtime 60000 btime 1000 winc 400", true, 4, 1132ms, 6795ms, false},
      // 1 s: a reserve of 50 ms + 30 ms, a thirtieth of the rest (30 ms).
      {"wtime 60000 btime 1000", false, 4, 15ms, 90ms, false},
      {"wtime 1000 btime 1000 movestogo 1", true, 4, 460ms, 920ms, false},
      {"wtime 1000 btime 1000 movestogo 0", true, 4, 460ms, 920ms, false},  // as if 1
      // Less than the reserve: the shortest search there is, one iteration.
      {"wtime 10 btime 10", true, 4, 0ms, 1ms, false},
      {"wtime 60000 btime 60000 movetime 200", true, 4, 200ms, 200ms, false},
      {"wtime 1000 btime 1000 movetime 5000", true, 4, 15ms, 90ms, false},  // the clock is shorter
      {"depth 6 wtime 3000 btime 3000", true, 6, 47ms, 282ms, false},
  };
  for (const PlanCase& row : cases) {
    std::string complaint;
    const SearchLimits limits = PlanSearch(ParseGo(row.go, complaint), row.whiteToMove, 4);
    EXPECT_EQ(limits.maxDepth, row.maxDepth) << row.go;
    EXPECT_EQ(limits.softTime, row.softTime) << row.go;
    EXPECT_EQ(limits.hardTime, row.hardTime) << row.go;
    EXPECT_EQ(limits.infinite, row.infinite) << row.go;
  }
}

TEST(UciLimits, DeepeningEndsAtTheNodeOrSoftTimeLimit) {
  SearchLimits limits;
  EXPECT_FALSE(limits.EndsAfterIteration(1'000'000, 60s));
  limits.nodes = 1000;
  EXPECT_FALSE(limits.EndsAfterIteration(999, 0ms));
  EXPECT_TRUE(limits.EndsAfterIteration(1000, 0ms));
  limits.nodes.reset();
  limits.softTime = 100ms;
  EXPECT_FALSE(limits.EndsAfterIteration(0, 99ms));
  EXPECT_TRUE(limits.EndsAfterIteration(0, 100ms));
}

TEST(UciLimits, LevelsAndRatingsMapOntoDepths) {
  const std::pair<int, int> depthOfLevel[] = {{-2, 1}, {0, 1}, {1, 1}, {3, 3}, {8, 8}, {9, 8}, {20, 8}};
  for (const auto& [level, depth] : depthOfLevel) EXPECT_EQ(DepthOfLevel(level), depth) << level;
  // Each level's rating plays that level, a point less the level below; the range of UCI_Elo
  // is the range of the ratings, and the levels beyond the deepest play at its rating.
  for (int level = kLowestLevel; level <= kDeepestLevelDepth; ++level) {
    EXPECT_EQ(LevelOfElo(EloOfLevel(level)), level);
    EXPECT_EQ(LevelOfElo(EloOfLevel(level) - 1), std::max(level - 1, kLowestLevel));
  }
  EXPECT_EQ(kLowestElo, EloOfLevel(1));
  EXPECT_EQ(kHighestElo, EloOfLevel(8));
  EXPECT_EQ(EloOfLevel(20), EloOfLevel(8));
  // Stronger ratings never play weaker, and every step of depth is a step of strength.
  for (int elo = kLowestElo; elo < kHighestElo; ++elo) EXPECT_LE(LevelOfElo(elo), LevelOfElo(elo + 1));
  for (int level = 1; level < kDeepestLevelDepth; ++level) EXPECT_LT(EloOfLevel(level), EloOfLevel(level + 1));
}

// The help page "Spielstärke" gives every level the rating the engine plays it at.
TEST(UciLimits, TheHelpPageNamesEachLevelsRating) {
  std::ifstream page(KALVORAN_HELP_DIR "/spielstaerke.html");
  ASSERT_TRUE(page.is_open());
  std::stringstream text;
  text << page.rdbuf();
  for (int level = kLowestLevel; level <= kDeepestLevelDepth; ++level) {
    const std::string line =
        "Stufe " + std::to_string(level) + " &asymp; " + std::to_string(EloOfLevel(level)) + " Elo";
    EXPECT_NE(text.str().find(line), std::string::npos) << line;
  }
}

TEST(UciLimits, ScoresAreCentipawnsOrMovesToMate) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "cp 0"},        {31, "cp 31"},      {-510, "cp -510"},   {9936, "cp 9936"},
      {9999, "mate 1"},   {9997, "mate 2"},   {9996, "mate 2"},    {9937, "mate 32"},
      {-9998, "mate -1"}, {-9996, "mate -2"}, {-9937, "mate -31"}, {-9936, "cp -9936"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(ScoreText(score), text) << score;
}

TEST(UciLimits, InfoLinesCarryRateAndLine) {
  EXPECT_EQ(InfoLine({5, 31, 129749, 250ms, {"c1d2", "e7e5"}}),
            "info depth 5 score cp 31 nodes 129749 nps 518996 time 250 pv c1d2 e7e5");
  // No time measured yet: the rate is taken over one millisecond.
  EXPECT_EQ(InfoLine({1, -9998, 17, 0ms, {}}), "info depth 1 score mate -1 nodes 17 nps 17000 time 0 pv");
}

}  // namespace

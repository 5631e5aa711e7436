#pragma once
// Playing strength: the levels 1…20 of the window and the Elo rating each plays at, measured in
// matches against Stockfish limited by its UCI_Elo (bench/strength). UCI_Elo maps onto them.
#include <array>

namespace kalvoran::uci {

inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 20;
// A level searches this many plies at most, as the window's engine does; from here on the
// levels play alike.
inline constexpr int kDeepestLevelDepth = 8;
int DepthOfLevel(int level);

// The measured rating of the levels 1…8, rounded to tens (the README gives their intervals).
inline constexpr std::array<int, kDeepestLevelDepth> kEloOfLevel = {700, 880, 1080, 1240, 1390, 1520, 1620, 1690};
inline constexpr int kLowestElo = kEloOfLevel.front();
inline constexpr int kHighestElo = kEloOfLevel.back();
int EloOfLevel(int level);
// The strongest level whose rating does not exceed the one asked for: a rating between two
// levels plays at the lower one.
int LevelOfElo(int elo);

}  // namespace kalvoran::uci

#pragma once
// Playing strength: the levels 1…20 of the window and the provisional Elo ratings that
// UCI_Elo maps onto them.

namespace kalvoran::uci {

inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 20;
// A level searches this many plies at most, as the window's engine does.
int DepthOfLevel(int level);

// Provisional: the rating each depth is believed to play at, not yet measured in games.
// Ratings between two anchors play at the lower one's level.
inline constexpr int kLowestElo = 600;
inline constexpr int kHighestElo = 1800;
int LevelOfElo(int elo);

}  // namespace kalvoran::uci

/*
 * Converts levels to search depths and ratings, and ratings back to levels.
 */
#include "engine/uci/Strength.h"

#include <algorithm>
#include <cstddef>

namespace kalvoran::uci {

int DepthOfLevel(int level) { return std::clamp(level, kLowestLevel, kDeepestLevelDepth); }

// Clamping first keeps the index within 0…7.
int EloOfLevel(int level) { return kEloOfLevel[static_cast<std::size_t>(DepthOfLevel(level) - 1)]; }

int LevelOfElo(int elo) {
  int level = kLowestLevel;
  // Ratings ascend, so the last match wins: 1300 gives level 4.
  for (int i = 0; i < kDeepestLevelDepth; ++i)
    if (elo >= kEloOfLevel[static_cast<std::size_t>(i)]) level = i + 1;
  return level;
}

}  // namespace kalvoran::uci

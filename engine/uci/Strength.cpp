#include "engine/uci/Strength.h"

#include <algorithm>
#include <array>

namespace kalvoran::uci {

namespace {
// The deepest search of any level: from level 8 on the levels play alike.
constexpr int kDeepestLevelDepth = 8;
// Provisional ratings of the levels 1…8, one step per ply of depth.
constexpr std::array<int, kDeepestLevelDepth> kEloOfLevel = {kLowestElo, 800,  1000, 1200,
                                                             1350,       1500, 1650, kHighestElo};
}  // namespace

int DepthOfLevel(int level) { return std::clamp(level, kLowestLevel, kDeepestLevelDepth); }

int LevelOfElo(int elo) {
  int level = kLowestLevel;
  for (int i = 0; i < kDeepestLevelDepth; ++i)
    if (elo >= kEloOfLevel[static_cast<std::size_t>(i)]) level = i + 1;
  return level;
}

}  // namespace kalvoran::uci

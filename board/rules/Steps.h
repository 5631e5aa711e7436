#pragma once
// How the pieces step, as (file, rank) offsets: shared by the legality test and the list of
// legal moves.

namespace kalvoran::rules {

inline constexpr int kDiagonalSteps[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
// Along the rank first, then along the file.
inline constexpr int kOrthogonalSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
inline constexpr int kKnightSteps[8][2] = {{-2, -1}, {-2, 1}, {2, -1}, {2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}};
inline constexpr int kKingSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

}  // namespace kalvoran::rules

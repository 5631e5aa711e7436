#pragma once
// Constant board geometry: the bordered 10×12 board used to walk piece steps, the step
// tables per kind, the castling rights each square leaves alive, and rank mirroring.

#include <array>
#include <cstdint>

#include "engine/EngineTypes.h"

namespace kalvoran::engine {

// 12 rows × 10 columns; −1 on the border (two rows above and below, one column each side).
inline constexpr std::array<int, 120> Board120 = [] {
  std::array<int, 120> t{};
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 10; ++c) t[r * 10 + c] = (r >= 2 && r <= 9 && c >= 1 && c <= 8) ? (r - 2) * 8 + (c - 1) : -1;
  return t;
}();

// The cell of engine square s in Board120.
inline constexpr std::array<int, 64> Board120Index = [] {
  std::array<int, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = 21 + 10 * (s / 8) + s % 8;
  return t;
}();

// Steps per kind in cells of the 10-column board; pawns are handled on their own.
inline constexpr std::array<int, 6> StepCount = {0, 8, 4, 4, 8, 8};
inline constexpr std::array<std::array<int, 8>, 6> StepTable = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {-21, -19, -12, -8, 8, 12, 19, 21},
    {-11, -9, 9, 11, 0, 0, 0, 0},
    {-10, -1, 1, 10, 0, 0, 0, 0},
    {-11, -10, -9, -1, 1, 9, 10, 11},
    {-11, -10, -9, -1, 1, 9, 10, 11},
}};
inline constexpr std::array<bool, 6> SlidingKind = {false, false, true, true, true, false};

// Both castlings of each side, king side first (the order in which they are generated). The
// b-file square of the queen side must be empty but may be attacked: the king never crosses it.
struct CastleWing {
  int right;  // the CastleRights bit
  int kingFrom, kingTo, rookFrom, rookTo;
  std::array<int, 3> mustBeEmpty;  // the last entry is −1 on the king side
  std::array<int, 2> mustBeSafe;
};
inline constexpr std::array<std::array<CastleWing, 2>, 2> CastleWings = {{
    {{{1, 60, 62, 63, 61, {61, 62, -1}, {61, 62}}, {2, 60, 58, 56, 59, {57, 58, 59}, {58, 59}}}},
    {{{4, 4, 6, 7, 5, {5, 6, -1}, {5, 6}}, {8, 4, 2, 0, 3, {1, 2, 3}, {2, 3}}}},
}};

// Castling-right bits that survive a move from or to each square.
inline constexpr std::array<int, 64> SurvivingRights = [] {
  std::array<int, 64> t{};
  for (auto& v : t) v = 15;
  t[0] = 7;    // a8: black queen side
  t[4] = 3;    // e8: both black rights
  t[7] = 11;   // h8: black king side
  t[56] = 13;  // a1: white queen side
  t[60] = 12;  // e1: both white rights
  t[63] = 14;  // h1: white king side
  return t;
}();

// The square on the same file with the rank mirrored (a1 ↔ a8).
inline constexpr std::array<int, 64> MirrorSquare = [] {
  std::array<int, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = s ^ 56;
  return t;
}();

constexpr int FileOf(int s) { return s & 7; }
constexpr bool OnBoard(int s) { return s >= 0 && s < 64; }
constexpr int RowOf(int s) { return s >> 3; }

}  // namespace kalvoran::engine

#pragma once
// 64-bit square sets (bit s = engine square s) and the constant attack masks built from the
// step tables. They let the attack test look outward from the target square instead of
// trying every piece on the board, and let generation visit the side's pieces in square
// order without scanning empty squares.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/Geometry.h"

namespace kalvoran::engine {

using SquareSet = std::uint64_t;

constexpr SquareSet Bit(int s) { return SquareSet{1} << s; }
constexpr int LowestSquare(SquareSet set) { return std::countr_zero(set); }
constexpr int HighestSquare(SquareSet set) { return 63 - std::countl_zero(set); }

namespace detail {

// Every square one step of kind `kind` away from s, walked as the generator walks.
constexpr SquareSet StepTargets(int kind, int s) {
  SquareSet set = 0;
  for (int d = 0; d < StepCount[kind]; ++d) {
    const int next = Board120[Board120Index[s] + StepTable[kind][d]];
    if (next >= 0) set |= Bit(next);
  }
  return set;
}

}  // namespace detail

// The eight line directions in board cells, in the queen's step order: directions 0–3
// (north-west, north, north-east, west) lower the square number, 4–7 raise it.
inline constexpr std::array<int, 8> LineStep = {-11, -10, -9, -1, 1, 9, 10, 11};
constexpr bool RaisesSquare(int direction) { return direction >= 4; }
constexpr bool IsDiagonal(int direction) {
  return direction == 0 || direction == 2 || direction == 5 || direction == 7;
}

// Ray[d][s]: the squares from s outward in direction d up to the edge, s excluded.
inline constexpr auto Ray = [] {
  std::array<std::array<SquareSet, 64>, 8> t{};
  for (int d = 0; d < 8; ++d)
    for (int s = 0; s < 64; ++s) {
      SquareSet set = 0;
      int cell = Board120Index[s];
      for (;;) {
        cell += LineStep[d];
        const int next = Board120[cell];
        if (next < 0) break;
        set |= Bit(next);
      }
      t[d][s] = set;
    }
  return t;
}();

inline constexpr auto DiagonalLines = [] {
  std::array<SquareSet, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 8; ++d)
      if (IsDiagonal(d)) t[s] |= Ray[d][s];
  return t;
}();

inline constexpr auto StraightLines = [] {
  std::array<SquareSet, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 8; ++d)
      if (!IsDiagonal(d)) t[s] |= Ray[d][s];
  return t;
}();

inline constexpr auto KnightTargets = [] {
  std::array<SquareSet, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = detail::StepTargets(Knight, s);
  return t;
}();

inline constexpr auto KingTargets = [] {
  std::array<SquareSet, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = detail::StepTargets(King, s);
  return t;
}();

// PawnAttackers[by][t]: the squares from which a pawn of side `by` attacks t. A white pawn
// on s attacks s − 9 (not from the a-file) and s − 7 (not from the h-file); a black pawn
// s + 7 (not from the a-file) and s + 9 (not from the h-file).
inline constexpr auto PawnAttackers = [] {
  std::array<std::array<SquareSet, 64>, 2> t{};
  for (int s = 0; s < 64; ++s) {
    const int file = FileOf(s);
    if (file != 0 && s - 9 >= 0) t[White][s - 9] |= Bit(s);
    if (file != 7 && s - 7 >= 0) t[White][s - 7] |= Bit(s);
    if (file != 0 && s + 7 < 64) t[Black][s + 7] |= Bit(s);
    if (file != 7 && s + 9 < 64) t[Black][s + 9] |= Bit(s);
  }
  return t;
}();

// Between[a][b]: the squares strictly between a and b when they share a line, else none.
inline constexpr auto Between = [] {
  std::array<std::array<SquareSet, 64>, 64> t{};
  for (int a = 0; a < 64; ++a)
    for (int d = 0; d < 8; ++d)
      for (SquareSet rest = Ray[d][a]; rest != 0; rest &= rest - 1) {
        const int b = LowestSquare(rest);
        t[a][b] = Ray[d][a] & ~Ray[d][b] & ~Bit(b);
      }
  return t;
}();

// LineDirection[a][b]: the direction (index into LineStep) that leads from a to b, or −1.
inline constexpr auto LineDirection = [] {
  std::array<std::array<std::int8_t, 64>, 64> t{};
  for (auto& row : t)
    for (auto& d : row) d = -1;
  for (int a = 0; a < 64; ++a)
    for (int d = 0; d < 8; ++d)
      for (SquareSet rest = Ray[d][a]; rest != 0; rest &= rest - 1)
        t[a][LowestSquare(rest)] = static_cast<std::int8_t>(d);
  return t;
}();

inline constexpr auto FileSquares = [] {
  std::array<SquareSet, 8> t{};
  for (int s = 0; s < 64; ++s) t[FileOf(s)] |= Bit(s);
  return t;
}();

// Every square on the files whose bits (bit f = file f) are set: each rank takes the byte.
constexpr SquareSet SquaresOnFiles(unsigned files) { return SquareSet{files & 0xFFu} * 0x0101010101010101ull; }

// The squares a bishop, rook or queen on s reaches through `occupied`, the first piece met
// on each line included.
inline SquareSet LineReach(int s, int kind, SquareSet occupied) {
  SquareSet reach = 0;
  for (int d = 0; d < 8; ++d) {
    if (IsDiagonal(d) ? kind == Rook : kind == Bishop) continue;
    const SquareSet blockers = Ray[d][s] & occupied;
    if (blockers == 0) {
      reach |= Ray[d][s];
      continue;
    }
    const int first = RaisesSquare(d) ? LowestSquare(blockers) : HighestSquare(blockers);
    reach |= Ray[d][s] & ~Ray[d][first];
  }
  return reach;
}

}  // namespace kalvoran::engine

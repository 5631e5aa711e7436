#pragma once
// A move as a value: its two squares and, for a pawn reaching the last rank, the piece it
// becomes. The same value travels from whoever chooses a move to the game that plays it.

#include "board/rules/Square.h"

namespace kalvoran::rules {

struct Move {
  Square from = Square::None;
  Square to = Square::None;
  char promotion = '\0';  // 'q', 'r', 'b' or 'n' for a pawn reaching the last rank; '\0' otherwise

  bool operator==(const Move&) const = default;
};

// The pieces a pawn may become, in the order the list of legal moves gives them.
inline constexpr char kPromotionPieces[] = {'q', 'r', 'b', 'n'};

}  // namespace kalvoran::rules

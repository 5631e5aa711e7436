#pragma once
// A move as a value: its two squares and, for a pawn reaching the last rank, what it becomes.

#include "board/rules/Square.h"

namespace kalvoran::rules {

struct Move {
  Square from = Square::None;
  Square to = Square::None;
  char promotion = '\0';  // 'q', 'r', 'b' or 'n' for a pawn reaching the last rank

  bool operator==(const Move&) const = default;
};

}  // namespace kalvoran::rules

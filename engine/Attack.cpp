// Attack and check tests.
//
// A square is attacked when some piece of the attacker reaches it with one of its steps
// (walking on through empty squares for sliding kinds). The test looks outward from the
// target instead: the steps are symmetric, so a knight, king or pawn of the attacker on a
// square the target "sees" with the same step attacks it, and a sliding piece attacks it
// when it is the first piece met along a line of its own.
#include "engine/ChessEngine.h"

namespace engine {

bool ChessEngine::SquareAttacked(int target, int by) const {
  const SquareSet attacker = SideBits[by];
  if (KnightTargets[target] & attacker & KindBits[Knight]) return true;
  if (PawnAttackers[by][target] & attacker & KindBits[Pawn]) return true;
  if (KingTargets[target] & attacker & KindBits[King]) return true;

  const SquareSet occupied = SideBits[White] | SideBits[Black];
  const SquareSet diagonal = attacker & (KindBits[Bishop] | KindBits[Queen]);
  const SquareSet straight = attacker & (KindBits[Rook] | KindBits[Queen]);
  const bool diagonalNear = (DiagonalLines[target] & diagonal) != 0;
  const bool straightNear = (StraightLines[target] & straight) != 0;
  if (!diagonalNear && !straightNear) return false;

  for (int d = 0; d < 8; ++d) {
    const bool diag = IsDiagonal(d);
    if (diag ? !diagonalNear : !straightNear) continue;
    const SquareSet blockers = Ray[d][target] & occupied;
    if (blockers == 0) continue;
    const int first = RaisesSquare(d) ? LowestSquare(blockers) : HighestSquare(blockers);
    if ((diag ? diagonal : straight) & Bit(first)) return true;
  }
  return false;
}

bool ChessEngine::SideInCheck(int side) const {
  // With several kings the first in square order is the one that counts.
  const SquareSet kings = SideBits[side] & KindBits[King];
  if (kings == 0) return false;
  return SquareAttacked(LowestSquare(kings), side ^ 1);
}

}  // namespace engine

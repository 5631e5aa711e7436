// Attack and check tests.
//
// A square is attacked when some piece of the attacker reaches it with one of its steps
// (walking on through empty squares for sliding kinds). The test looks outward from the
// target instead: the steps are symmetric, so a knight, king or pawn of the attacker on a
// square the target "sees" with the same step attacks it, and a sliding piece attacks it
// when it is the first piece met along a line of its own.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

bool ChessEngine::SquareAttacked(int target, int by) const {
  return AttackedThrough(target, by, SideBits[White] | SideBits[Black]);
}

bool ChessEngine::AttackedThrough(int target, int by, SquareSet occupied) const {
  const SquareSet attacker = SideBits[by];
  if (KnightTargets[target] & attacker & KindBits[Knight]) return true;
  if (PawnAttackers[by][target] & attacker & KindBits[Pawn]) return true;
  if (KingTargets[target] & attacker & KindBits[King]) return true;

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

// The king's lines: a slider of the opponent that is the first piece on one of them gives
// check; one that stands right behind a single piece of the mover pins that piece.
void ChessEngine::WorkOutKingSafety(KingSafety& safety) const {
  safety.Valid = true;
  const int us = SideToMove;
  const SquareSet kings = SideBits[us] & KindBits[King];
  safety.Kings = kings == 0 ? 0 : (kings & (kings - 1)) ? 2 : 1;
  if (safety.Kings != 1) return;
  const int king = LowestSquare(kings);
  safety.King = king;

  const SquareSet enemy = SideBits[OtherSide];
  const SquareSet occupied = SideBits[White] | SideBits[Black];
  SquareSet checkers = (KnightTargets[king] & enemy & KindBits[Knight]) |
                       (PawnAttackers[OtherSide][king] & enemy & KindBits[Pawn]) |
                       (KingTargets[king] & enemy & KindBits[King]);
  SquareSet evasion = checkers;
  SquareSet pinned = 0;
  const SquareSet diagonal = enemy & (KindBits[Bishop] | KindBits[Queen]);
  const SquareSet straight = enemy & (KindBits[Rook] | KindBits[Queen]);
  for (int d = 0; d < 8; ++d) {
    const SquareSet sliders = IsDiagonal(d) ? diagonal : straight;
    if (!(Ray[d][king] & sliders)) continue;
    const SquareSet blockers = Ray[d][king] & occupied;
    const int first = RaisesSquare(d) ? LowestSquare(blockers) : HighestSquare(blockers);
    if (sliders & Bit(first)) {
      checkers |= Bit(first);
      evasion = Ray[d][king] & ~Ray[d][first];  // the squares between, and the checker
      continue;
    }
    if (!(SideBits[us] & Bit(first))) continue;
    const SquareSet behind = blockers & Ray[d][first];
    if (behind == 0) continue;
    const int second = RaisesSquare(d) ? LowestSquare(behind) : HighestSquare(behind);
    if (sliders & Bit(second)) pinned |= Bit(first);
  }
  safety.Pinned = pinned;
  if (checkers == 0)
    safety.Evasion = ~SquareSet{0};
  else if (checkers & (checkers - 1))
    safety.Evasion = 0;  // double check: only the king can move
  else
    safety.Evasion = evasion;
}

int ChessEngine::KeepsKingSafe(int from, int to) {
  KingSafety& safety = Safety[CurrentPly];
  if (!safety.Valid) WorkOutKingSafety(safety);
  if (safety.Kings == 0) return 1;  // a side without a king is never in check
  if (safety.Kings != 1) return -1;
  if (from == safety.King) {
    const SquareSet occupied = ((SideBits[White] | SideBits[Black]) & ~Bit(from)) | Bit(to);
    return AttackedThrough(to, OtherSide, occupied) ? 0 : 1;
  }
  if (!(safety.Evasion & Bit(to))) return 0;
  if (safety.Pinned & Bit(from)) {
    // A pinned piece may only move along the line between its king and the pinner.
    for (int d = 0; d < 8; ++d)
      if (Ray[d][safety.King] & Bit(from)) return (Ray[d][safety.King] & Bit(to)) ? 1 : 0;
  }
  return 1;
}

}  // namespace kalvoran::engine

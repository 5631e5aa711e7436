// Attack and check tests, and the king's safety that lets DoMove judge most moves before
// making them.
//
// A square is attacked when some piece of the attacker reaches it with one of its steps
// (walking on through empty squares for sliding kinds). The test looks outward from the
// target instead: the steps are symmetric, so a knight, king or pawn of the attacker on a
// square the target "sees" with the same step attacks it, and a sliding piece on one of the
// target's lines attacks it when nothing stands between them.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

bool ChessEngine::SquareAttacked(int target, int by) const {
  assert(OnBoard(target));
  return AttackedThrough(target, by, sides_[White] | sides_[Black]);
}

bool ChessEngine::AttackedThrough(int target, int by, SquareSet occupied) const {
  const SquareSet attacker = sides_[by];
  if (KnightTargets[target] & attacker & kinds_[Knight]) return true;
  if (PawnAttackers[by][target] & attacker & kinds_[Pawn]) return true;
  if (KingTargets[target] & attacker & kinds_[King]) return true;
  SquareSet sliders = (DiagonalLines[target] & attacker & (kinds_[Bishop] | kinds_[Queen])) |
                      (StraightLines[target] & attacker & (kinds_[Rook] | kinds_[Queen]));
  for (; sliders != 0; sliders &= sliders - 1)
    if (!(Between[target][LowestSquare(sliders)] & occupied)) return true;
  return false;
}

bool ChessEngine::SideInCheck(int side) const {
  // With several kings the first in square order is the one that counts.
  const SquareSet kings = sides_[side] & kinds_[King];
  if (kings == 0) return false;
  return SquareAttacked(LowestSquare(kings), side ^ 1);
}

const ChessEngine::KingSafety& ChessEngine::SafetyHere() {
  assert(ply_ >= 0 && ply_ < MaxPly);
  KingSafety& safety = safety_[ply_];
  if (!safety.Valid) WorkOutKingSafety(safety);
  return safety;
}

// The king's lines: a slider of the opponent with nothing between gives check; one with a
// single piece of the mover between pins that piece.
void ChessEngine::WorkOutKingSafety(KingSafety& safety) const {
  safety.Valid = true;
  const int us = sideToMove_;
  const int them = us ^ 1;
  const SquareSet kings = sides_[us] & kinds_[King];
  safety.Kings = kings == 0 ? 0 : (kings & (kings - 1)) ? 2 : 1;
  safety.Checkers = 0;
  if (safety.Kings == 0) return;
  // With several kings the first in square order is the one in check (DoMove then judges
  // every move after making it).
  const int king = LowestSquare(kings);
  safety.King = king;

  const SquareSet enemy = sides_[them];
  const SquareSet occupied = sides_[White] | sides_[Black];
  SquareSet checkers = (KnightTargets[king] & enemy & kinds_[Knight]) |
                       (PawnAttackers[them][king] & enemy & kinds_[Pawn]) | (KingTargets[king] & enemy & kinds_[King]);
  SquareSet evasion = checkers;
  SquareSet pinned = 0;
  SquareSet sliders = (DiagonalLines[king] & enemy & (kinds_[Bishop] | kinds_[Queen])) |
                      (StraightLines[king] & enemy & (kinds_[Rook] | kinds_[Queen]));
  for (; sliders != 0; sliders &= sliders - 1) {
    const int slider = LowestSquare(sliders);
    const SquareSet between = Between[king][slider] & occupied;
    if (between == 0) {
      checkers |= Bit(slider);
      evasion = Between[king][slider] | Bit(slider);
    } else if ((between & (between - 1)) == 0 && (between & sides_[us])) {
      pinned |= between;
    }
  }
  safety.Checkers = checkers;
  safety.Pinned = pinned;
  if (checkers == 0)
    safety.Evasion = ~SquareSet{0};
  else if (checkers & (checkers - 1))
    safety.Evasion = 0;  // double check: only the king can move
  else
    safety.Evasion = evasion;
}

int ChessEngine::KeepsKingSafe(int from, int to) {
  const KingSafety& safety = SafetyHere();
  if (safety.Kings == 0) return 1;  // a side without a king is never in check
  if (safety.Kings != 1) return -1;
  if (from == safety.King) {
    const SquareSet occupied = ((sides_[White] | sides_[Black]) & ~Bit(from)) | Bit(to);
    return AttackedThrough(to, sideToMove_ ^ 1, occupied) ? 0 : 1;
  }
  if (!(safety.Evasion & Bit(to))) return 0;
  // A pinned piece may only move along the line between its king and the pinner.
  if (safety.Pinned & Bit(from)) return (Ray[LineDirection[safety.King][from]][safety.King] & Bit(to)) ? 1 : 0;
  return 1;
}

}  // namespace kalvoran::engine

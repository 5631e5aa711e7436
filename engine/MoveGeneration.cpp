// Pseudo-legal move generation: all moves, or captures and promotions only.
//
// The order of the list matters (it breaks ties in the move ordering): the side's pieces in
// square order 0…63; per pawn its two captures, then the advance and the double step; per
// other piece its steps in step-table order, walking each line outward; then castling, then
// en passant. Knight and king steps in table order happen to reach ascending squares, so
// their targets are taken from a square set lowest first.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {

constexpr int FlagsPawnCapture = MovePawn | MoveCapture;
constexpr int FlagsEnPassant = MovePawn | MoveCapture | MoveEnPassant;
constexpr int FlagsDoubleStep = MovePawn | MoveDoubleStep;

// The line directions (indexes into LineStep) of the sliding kinds, in step-table order.
struct Lines {
  int count;
  int direction[8];
};
constexpr Lines BishopLines = {4, {0, 2, 5, 7, 0, 0, 0, 0}};
constexpr Lines RookLines = {4, {1, 3, 4, 6, 0, 0, 0, 0}};
constexpr Lines QueenLines = {8, {0, 1, 2, 3, 4, 5, 6, 7}};

constexpr const Lines& LinesOf(int kind) {
  return kind == Bishop ? BishopLines : kind == Rook ? RookLines : QueenLines;
}

}  // namespace

void ChessEngine::AddMove(int from, int to, int flags) {
  if ((flags & MovePawn) && (SideToMove == White ? to <= 7 : to >= 56)) {
    AddPromotions(from, to, flags);
    return;
  }
  const int ply = CurrentPly;
  if (PlyEnd[ply] >= MoveSlots) {
    MoveStackFull = true;
    return;
  }
  MoveEntry& e = MoveStack[PlyEnd[ply]++];
  e.Move = PackMove(from, to, 0, flags);
  e.Score = (flags & MoveCapture) ? 1000000 + 10 * SquareKind[to] - SquareKind[from] : SuccessCount[from][to];
}

// A move of a knight, bishop, rook, queen or king: never a promotion, so it goes to the
// list directly, scored as AddMove scores it.
inline void ChessEngine::AddPieceMove(int from, int to, int flags) {
  const int ply = CurrentPly;
  if (PlyEnd[ply] >= MoveSlots) {
    MoveStackFull = true;
    return;
  }
  MoveEntry& e = MoveStack[PlyEnd[ply]++];
  e.Move = PackMove(from, to, 0, flags);
  e.Score = flags ? 1000000 + 10 * SquareKind[to] - SquareKind[from] : SuccessCount[from][to];
}

void ChessEngine::AddPromotions(int from, int to, int flags) {
  const int ply = CurrentPly;
  for (int k = Knight; k <= Queen; ++k) {
    if (PlyEnd[ply] >= MoveSlots) {
      MoveStackFull = true;
      return;
    }
    MoveEntry& e = MoveStack[PlyEnd[ply]++];
    e.Move = PackMove(from, to, k, flags + MovePromotion);
    e.Score = 1000000 + 10 * k;
  }
}

void ChessEngine::FinishList(int ply) {
  if (ply + 1 < MaxPly) PlyFirst[ply + 1] = PlyEnd[ply];
}

void ChessEngine::AddEnPassant() {
  const int e = EnPassantSquare;
  if (e == -1) return;
  if (SideToMove == White) {
    if (FileOf(e) != 0 && SquareOwner[e + 7] == White && SquareKind[e + 7] == Pawn) AddMove(e + 7, e, FlagsEnPassant);
    if (FileOf(e) != 7 && SquareOwner[e + 9] == White && SquareKind[e + 9] == Pawn) AddMove(e + 9, e, FlagsEnPassant);
  } else {
    if (FileOf(e) != 0 && SquareOwner[e - 9] == Black && SquareKind[e - 9] == Pawn) AddMove(e - 9, e, FlagsEnPassant);
    if (FileOf(e) != 7 && SquareOwner[e - 7] == Black && SquareKind[e - 7] == Pawn) AddMove(e - 7, e, FlagsEnPassant);
  }
}

void ChessEngine::GenerateAllMoves() {
  const int ply = CurrentPly;
  PlyEnd[ply] = PlyFirst[ply];
  const int us = SideToMove;
  const SquareSet enemy = SideBits[OtherSide];
  const SquareSet occupied = SideBits[White] | SideBits[Black];

  for (SquareSet pieces = SideBits[us]; pieces != 0; pieces &= pieces - 1) {
    const int s = LowestSquare(pieces);
    const int kind = SquareKind[s];
    switch (kind) {
      case Pawn:
        if (us == White) {
          if (FileOf(s) != 0 && (enemy & Bit(s - 9))) AddMove(s, s - 9, FlagsPawnCapture);
          if (FileOf(s) != 7 && (enemy & Bit(s - 7))) AddMove(s, s - 7, FlagsPawnCapture);
          if (!(occupied & Bit(s - 8))) {
            AddMove(s, s - 8, MovePawn);
            if (s >= 48 && !(occupied & Bit(s - 16))) AddMove(s, s - 16, FlagsDoubleStep);
          }
        } else {
          if (FileOf(s) != 0 && (enemy & Bit(s + 7))) AddMove(s, s + 7, FlagsPawnCapture);
          if (FileOf(s) != 7 && (enemy & Bit(s + 9))) AddMove(s, s + 9, FlagsPawnCapture);
          if (!(occupied & Bit(s + 8))) {
            AddMove(s, s + 8, MovePawn);
            if (s <= 15 && !(occupied & Bit(s + 16))) AddMove(s, s + 16, FlagsDoubleStep);
          }
        }
        break;
      case Knight:
      case King: {
        const SquareSet targets = (kind == Knight ? KnightTargets[s] : KingTargets[s]) & ~SideBits[us];
        for (SquareSet t = targets; t != 0; t &= t - 1) {
          const int to = LowestSquare(t);
          AddPieceMove(s, to, (enemy & Bit(to)) ? MoveCapture : 0);
        }
        break;
      }
      default: {
        const Lines& lines = LinesOf(kind);
        for (int i = 0; i < lines.count; ++i) {
          const int step = LineStep[lines.direction[i]];
          int cell = Board120Index[s] + step;
          for (int to = Board120[cell]; to >= 0; cell += step, to = Board120[cell]) {
            if (occupied & Bit(to)) {
              if (enemy & Bit(to)) AddPieceMove(s, to, MoveCapture);
              break;
            }
            AddPieceMove(s, to, 0);
          }
        }
        break;
      }
    }
  }

  if (us == White) {
    if (CastleRights & 1) AddMove(60, 62, MoveCastle);
    if (CastleRights & 2) AddMove(60, 58, MoveCastle);
  } else {
    if (CastleRights & 4) AddMove(4, 6, MoveCastle);
    if (CastleRights & 8) AddMove(4, 2, MoveCastle);
  }
  AddEnPassant();
  FinishList(ply);
}

void ChessEngine::GenerateCaptureMoves() {
  const int ply = CurrentPly;
  PlyEnd[ply] = PlyFirst[ply];
  const int us = SideToMove;
  const SquareSet enemy = SideBits[OtherSide];
  const SquareSet occupied = SideBits[White] | SideBits[Black];

  for (SquareSet pieces = SideBits[us]; pieces != 0; pieces &= pieces - 1) {
    const int s = LowestSquare(pieces);
    const int kind = SquareKind[s];
    switch (kind) {
      case Pawn:
        if (us == White) {
          if (FileOf(s) != 0 && (enemy & Bit(s - 9))) AddMove(s, s - 9, FlagsPawnCapture);
          if (FileOf(s) != 7 && (enemy & Bit(s - 7))) AddMove(s, s - 7, FlagsPawnCapture);
          if (s <= 15 && !(occupied & Bit(s - 8))) AddMove(s, s - 8, MovePawn);
        } else {
          if (FileOf(s) != 0 && (enemy & Bit(s + 7))) AddMove(s, s + 7, FlagsPawnCapture);
          if (FileOf(s) != 7 && (enemy & Bit(s + 9))) AddMove(s, s + 9, FlagsPawnCapture);
          if (s >= 48 && !(occupied & Bit(s + 8))) AddMove(s, s + 8, MovePawn);
        }
        break;
      case Knight:
      case King: {
        const SquareSet targets = (kind == Knight ? KnightTargets[s] : KingTargets[s]) & enemy;
        for (SquareSet t = targets; t != 0; t &= t - 1) AddPieceMove(s, LowestSquare(t), MoveCapture);
        break;
      }
      default: {
        // Only the piece that ends each line can be taken; no enemy on the piece's lines at
        // all means nothing to take.
        const SquareSet reach = kind == Bishop ? DiagonalLines[s]
                                : kind == Rook ? StraightLines[s]
                                               : DiagonalLines[s] | StraightLines[s];
        if (!(reach & enemy)) break;
        const Lines& lines = LinesOf(kind);
        for (int i = 0; i < lines.count; ++i) {
          const int d = lines.direction[i];
          const SquareSet blockers = Ray[d][s] & occupied;
          if (blockers == 0) continue;
          const int to = RaisesSquare(d) ? LowestSquare(blockers) : HighestSquare(blockers);
          if (enemy & Bit(to)) AddPieceMove(s, to, MoveCapture);
        }
        break;
      }
    }
  }
  AddEnPassant();
  FinishList(ply);
}

}  // namespace kalvoran::engine

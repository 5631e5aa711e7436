// Pseudo-legal move generation: all moves, or captures and promotions only.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"

namespace engine {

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
  e.Score = (flags & MoveCapture) ? 1000000 + 10 * SquareKind[to] - SquareKind[from]
                                  : SuccessCount[from][to];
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

namespace {
constexpr int FlagsPawnCapture = MovePawn | MoveCapture;
constexpr int FlagsEnPassant = MovePawn | MoveCapture | MoveEnPassant;
constexpr int FlagsDoubleStep = MovePawn | MoveDoubleStep;
}  // namespace

void ChessEngine::GenerateAllMoves() {
  const int ply = CurrentPly;
  PlyEnd[ply] = PlyFirst[ply];
  const int us = SideToMove;
  const int them = OtherSide;
  for (int s = 0; s < 64; ++s) {
    if (SquareOwner[s] != us) continue;
    const int kind = SquareKind[s];
    if (kind == Pawn) {
      if (us == White) {
        if (FileOf(s) != 0 && SquareOwner[s - 9] == them) AddMove(s, s - 9, FlagsPawnCapture);
        if (FileOf(s) != 7 && SquareOwner[s - 7] == them) AddMove(s, s - 7, FlagsPawnCapture);
        if (SquareOwner[s - 8] == Empty) {
          AddMove(s, s - 8, MovePawn);
          if (s >= 48 && SquareOwner[s - 16] == Empty) AddMove(s, s - 16, FlagsDoubleStep);
        }
      } else {
        if (FileOf(s) != 0 && SquareOwner[s + 7] == them) AddMove(s, s + 7, FlagsPawnCapture);
        if (FileOf(s) != 7 && SquareOwner[s + 9] == them) AddMove(s, s + 9, FlagsPawnCapture);
        if (SquareOwner[s + 8] == Empty) {
          AddMove(s, s + 8, MovePawn);
          if (s <= 15 && SquareOwner[s + 16] == Empty) AddMove(s, s + 16, FlagsDoubleStep);
        }
      }
      continue;
    }
    for (int d = 0; d < StepCount[kind]; ++d) {
      const int step = StepTable[kind][d];
      int cur = s;
      for (;;) {
        const int next = Board120[Board120Index[cur] + step];
        if (next < 0) break;
        if (SquareOwner[next] != Empty) {
          if (SquareOwner[next] == them) AddMove(s, next, MoveCapture);
          break;
        }
        AddMove(s, next, 0);
        if (!SlidingKind[kind]) break;
        cur = next;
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

  const int e = EnPassantSquare;
  if (e != -1) {
    if (us == White) {
      if (FileOf(e) != 0 && SquareOwner[e + 7] == White && SquareKind[e + 7] == Pawn)
        AddMove(e + 7, e, FlagsEnPassant);
      if (FileOf(e) != 7 && SquareOwner[e + 9] == White && SquareKind[e + 9] == Pawn)
        AddMove(e + 9, e, FlagsEnPassant);
    } else {
      if (FileOf(e) != 0 && SquareOwner[e - 9] == Black && SquareKind[e - 9] == Pawn)
        AddMove(e - 9, e, FlagsEnPassant);
      if (FileOf(e) != 7 && SquareOwner[e - 7] == Black && SquareKind[e - 7] == Pawn)
        AddMove(e - 7, e, FlagsEnPassant);
    }
  }
  FinishList(ply);
}

void ChessEngine::GenerateCaptureMoves() {
  const int ply = CurrentPly;
  PlyEnd[ply] = PlyFirst[ply];
  const int us = SideToMove;
  const int them = OtherSide;
  for (int s = 0; s < 64; ++s) {
    if (SquareOwner[s] != us) continue;
    const int kind = SquareKind[s];
    if (kind == Pawn) {
      if (us == White) {
        if (FileOf(s) != 0 && SquareOwner[s - 9] == them) AddMove(s, s - 9, FlagsPawnCapture);
        if (FileOf(s) != 7 && SquareOwner[s - 7] == them) AddMove(s, s - 7, FlagsPawnCapture);
        if (s <= 15 && SquareOwner[s - 8] == Empty) AddMove(s, s - 8, MovePawn);
      } else {
        if (FileOf(s) != 0 && SquareOwner[s + 7] == them) AddMove(s, s + 7, FlagsPawnCapture);
        if (FileOf(s) != 7 && SquareOwner[s + 9] == them) AddMove(s, s + 9, FlagsPawnCapture);
        if (s >= 48 && SquareOwner[s + 8] == Empty) AddMove(s, s + 8, MovePawn);
      }
      continue;
    }
    for (int d = 0; d < StepCount[kind]; ++d) {
      const int step = StepTable[kind][d];
      int cur = s;
      for (;;) {
        const int next = Board120[Board120Index[cur] + step];
        if (next < 0) break;
        if (SquareOwner[next] != Empty) {
          if (SquareOwner[next] == them) AddMove(s, next, MoveCapture);
          break;
        }
        if (!SlidingKind[kind]) break;
        cur = next;
      }
    }
  }

  const int e = EnPassantSquare;
  if (e != -1) {
    if (us == White) {
      if (FileOf(e) != 0 && SquareOwner[e + 7] == White && SquareKind[e + 7] == Pawn)
        AddMove(e + 7, e, FlagsEnPassant);
      if (FileOf(e) != 7 && SquareOwner[e + 9] == White && SquareKind[e + 9] == Pawn)
        AddMove(e + 9, e, FlagsEnPassant);
    } else {
      if (FileOf(e) != 0 && SquareOwner[e - 9] == Black && SquareKind[e - 9] == Pawn)
        AddMove(e - 9, e, FlagsEnPassant);
      if (FileOf(e) != 7 && SquareOwner[e - 7] == Black && SquareKind[e - 7] == Pawn)
        AddMove(e - 7, e, FlagsEnPassant);
    }
  }
  FinishList(ply);
}

}  // namespace engine

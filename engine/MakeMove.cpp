// Making and taking back moves, with the castling and check refusals.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"

namespace engine {

namespace {

struct CastleGeometry {
  int kingTo;
  int rookFrom;
  int rookTo;
  int mustBeEmpty[3];
  int emptyCount;
  int mustBeSafe[2];
};

// g1, c1, g8, c8: which squares must be empty and unattacked, and the rook's move.
constexpr CastleGeometry kCastles[4] = {
    {62, 63, 61, {61, 62, 0}, 2, {61, 62}},
    {58, 56, 59, {57, 58, 59}, 3, {58, 59}},
    {6, 7, 5, {5, 6, 0}, 2, {5, 6}},
    {2, 0, 3, {1, 2, 3}, 3, {2, 3}},
};

const CastleGeometry* CastleFor(int kingTo) {
  for (const auto& c : kCastles)
    if (c.kingTo == kingTo) return &c;
  return nullptr;
}

}  // namespace

bool ChessEngine::DoMove(EngineMove move) {
  if (CurrentPly >= MaxPly) return false;
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);
  const int us = SideToMove;

  if (flags & MoveCastle) {
    if (SideInCheck(us)) return false;
    const CastleGeometry* c = CastleFor(to);
    if (c == nullptr) return false;
    for (int i = 0; i < c->emptyCount; ++i)
      if (SquareOwner[c->mustBeEmpty[i]] != Empty) return false;
    for (int sq : c->mustBeSafe)
      if (SquareAttacked(sq, OtherSide)) return false;
    SquareOwner[c->rookTo] = us;
    SquareKind[c->rookTo] = Rook;
    SquareOwner[c->rookFrom] = Empty;
    SquareKind[c->rookFrom] = NoKind;
  }

  UndoEntry& u = UndoStack[CurrentPly];
  u.Move = move;
  u.CapturedKind = SquareKind[to];
  u.CastleRights = CastleRights;
  u.EnPassantSquare = EnPassantSquare;
  ++CurrentPly;

  CastleRights &= SurvivingRights[from] & SurvivingRights[to];
  if (flags & MoveDoubleStep)
    EnPassantSquare = us == White ? to + 8 : to - 8;
  else
    EnPassantSquare = -1;

  SquareOwner[to] = us;
  SquareKind[to] = (flags & MovePromotion) ? MovePromotionKind(move) : SquareKind[from];
  SquareOwner[from] = Empty;
  SquareKind[from] = NoKind;

  if (flags & MoveEnPassant) {
    const int victim = us == White ? to + 8 : to - 8;
    SquareOwner[victim] = Empty;
    SquareKind[victim] = NoKind;
  }

  SideToMove = OtherSide;
  OtherSide = us;

  if (SideInCheck(us)) {
    UndoMove();
    return false;
  }
  ++NodeCount;
  return true;
}

void ChessEngine::UndoMove() {
  const int mover = OtherSide;
  OtherSide = SideToMove;
  SideToMove = mover;
  --CurrentPly;
  const UndoEntry& u = UndoStack[CurrentPly];
  const EngineMove move = u.Move;
  CastleRights = u.CastleRights;
  EnPassantSquare = u.EnPassantSquare;
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);

  SquareOwner[from] = mover;
  SquareKind[from] = (flags & MovePromotion) ? Pawn : SquareKind[to];

  if (u.CapturedKind == NoKind) {
    SquareOwner[to] = Empty;
    SquareKind[to] = NoKind;
  } else {
    SquareOwner[to] = OtherSide;
    SquareKind[to] = u.CapturedKind;
  }

  if (flags & MoveCastle) {
    const CastleGeometry* c = CastleFor(to);
    SquareOwner[c->rookFrom] = mover;
    SquareKind[c->rookFrom] = Rook;
    SquareOwner[c->rookTo] = Empty;
    SquareKind[c->rookTo] = NoKind;
  }

  if (flags & MoveEnPassant) {
    const int victim = mover == White ? to + 8 : to - 8;
    SquareOwner[victim] = OtherSide;
    SquareKind[victim] = Pawn;
  }
}

}  // namespace engine

// Making and taking back moves, with the castling and check refusals, written once for both
// sides. DoMove reads as the procedure: refuse what cannot be made, save what the undo needs,
// move the castling rook, update rights and the en-passant square, move the piece (taking
// what stands on the target), remove a pawn taken en passant, pass the move to the other
// side, and take everything back if the mover's king is left attacked.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {

const CastleWing* WingTo(int side, int kingTo) {
  for (const CastleWing& wing : CastleWings[side])
    if (wing.kingTo == kingTo) return &wing;
  return nullptr;
}

}  // namespace

bool ChessEngine::DoMove(EngineMove move) {
  return sideToMove_ == White ? WellFormed<White>(move) && MakeMove<White>(move, NotJudged)
                              : WellFormed<Black>(move) && MakeMove<Black>(move, NotJudged);
}

bool ChessEngine::DoGeneratedMove(EngineMove move, int judged) {
  return sideToMove_ == White ? MakeMove<White>(move, judged) : MakeMove<Black>(move, judged);
}

void ChessEngine::UndoMove() {
  assert(ply_ > 0);
  // The side that made the last move is the one not to move now.
  if (sideToMove_ == Black)
    TakeBack<White>();
  else
    TakeBack<Black>();
}

// Every generated move passes these tests; they keep a move built by hand from breaking the
// position (moving nothing, taking an own piece, an impossible promotion or en-passant
// victim, a castling without its king and rook at home).
template <int Us>
bool ChessEngine::WellFormed(EngineMove move) const {
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);
  if (!OnBoard(from) || !OnBoard(to) || !(sides_[Us] & Bit(from)) || (sides_[Us] & Bit(to))) return false;
  if ((flags & MovePromotion) && (MovePromotionKind(move) < Knight || MovePromotionKind(move) > Queen)) return false;
  if (flags & MoveEnPassant) {
    const int victim = to - SideRules<Us>::Up;
    if (!OnBoard(victim) || kind_[to] != NoKind || !(sides_[Us ^ 1] & kinds_[Pawn] & Bit(victim))) return false;
  }
  if (flags & MoveCastle) {
    const CastleWing* wing = WingTo(Us, to);
    const SquareSet ours = sides_[Us];
    if (wing == nullptr || from != wing->kingFrom || !(ours & kinds_[King] & Bit(from)) ||
        !(ours & kinds_[Rook] & Bit(wing->rookFrom)))
      return false;
  }
  return true;
}

// Castling: not out of check, over empty squares, and not through or into an attack.
template <int Us>
bool ChessEngine::CastlingPathFree(int kingTo) const {
  if (SideInCheck(Us)) return false;
  const CastleWing& wing = *WingTo(Us, kingTo);
  const SquareSet occupied = sides_[White] | sides_[Black];
  for (const int s : wing.mustBeEmpty)
    if (s >= 0 && (occupied & Bit(s))) return false;
  for (const int s : wing.mustBeSafe)
    if (SquareAttacked(s, Us ^ 1)) return false;
  return true;
}

void ChessEngine::SaveUndoEntry(EngineMove move) {
  // A line holds at most MaxPly − 1 moves (DoMove refuses more).
  assert(ply_ >= 0 && ply_ < MaxPly - 1);
  UndoEntry& u = undo_[ply_];
  u.Move = move;
  u.CapturedKind = kind_[MoveTo(move)];
  u.CastleRights = castleRights_;
  u.EnPassantSquare = enPassant_;
  u.Placement[White] = placement_[White];
  u.Placement[Black] = placement_[Black];
  ++ply_;
}

template <int Us>
void ChessEngine::MoveCastlingRook(int kingTo) {
  const CastleWing& wing = *WingTo(Us, kingTo);
  Relocate(wing.rookFrom, wing.rookTo, Us, Rook);
  placement_[Us] += PieceSquareValue[Us][Rook][wing.rookTo] - PieceSquareValue[Us][Rook][wing.rookFrom];
}

template <int Us>
void ChessEngine::UpdateRightsAndEnPassant(int from, int to, int flags) {
  castleRights_ &= SurvivingRights[from] & SurvivingRights[to];
  enPassant_ = (flags & MoveDoubleStep) ? to - SideRules<Us>::Up : -1;
}

template <int Us>
void ChessEngine::MovePieceAndCapture(int from, int to, int placed) {
  constexpr int Them = Us ^ 1;
  const int captured = kind_[to];
  if (captured != NoKind) {
    Clear(to, Them, captured);
    placement_[Them] -= PieceSquareValue[Them][captured][to];
  }
  const int moving = kind_[from];
  Clear(from, Us, moving);
  Place(to, Us, placed);
  placement_[Us] += PieceSquareValue[Us][placed][to] - PieceSquareValue[Us][moving][from];
}

template <int Us>
void ChessEngine::RemoveEnPassantVictim(int to) {
  constexpr int Them = Us ^ 1;
  const int victim = to - SideRules<Us>::Up;
  Clear(victim, Them, Pawn);
  placement_[Them] -= PieceSquareValue[Them][Pawn][victim];
}

template <int Us>
bool ChessEngine::MakeMove(EngineMove move, int judged) {
  // A line holds at most MaxPly − 1 moves, so that every ply reached can still generate
  // (and chain its list to the next ply) inside the tables.
  if (ply_ >= MaxPly - 1) return false;
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);

  // Most moves are judged before they are made; castling, en passant and positions with
  // several kings are judged after, by the check test.
  int safe = -1;
  if (!(flags & (MoveCastle | MoveEnPassant))) {
    safe = judged == NotJudged ? KeepsKingSafe(from, to) : judged;
    if (safe == 0) return false;
  }
  if ((flags & MoveCastle) && !CastlingPathFree<Us>(to)) return false;

  SaveUndoEntry(move);
  if (flags & MoveCastle) MoveCastlingRook<Us>(to);  // the rook moves first
  UpdateRightsAndEnPassant<Us>(from, to, flags);
  MovePieceAndCapture<Us>(from, to, (flags & MovePromotion) ? MovePromotionKind(move) : kind_[from]);
  if (flags & MoveEnPassant) RemoveEnPassantVictim<Us>(to);
  sideToMove_ = Us ^ 1;

  if (safe < 0 && SideInCheck(Us)) {
    TakeBack<Us>();
    return false;
  }
  safety_[ply_].Valid = false;  // a new position at this ply
  ++NodeCount;
  return true;
}

template <int Us>
void ChessEngine::TakeBack() {
  constexpr int Them = Us ^ 1;
  assert(ply_ > 0 && ply_ < MaxPly);
  sideToMove_ = Us;
  --ply_;
  const UndoEntry& u = undo_[ply_];
  const int from = MoveFrom(u.Move);
  const int to = MoveTo(u.Move);
  const int flags = MoveFlags(u.Move);
  castleRights_ = u.CastleRights;
  enPassant_ = u.EnPassantSquare;
  placement_[White] = u.Placement[White];
  placement_[Black] = u.Placement[Black];

  // The piece goes back (a promoted one as the pawn it was), and what it took returns.
  const int placed = kind_[to];
  Clear(to, Us, placed);
  Place(from, Us, (flags & MovePromotion) ? Pawn : placed);
  if (u.CapturedKind != NoKind) Place(to, Them, u.CapturedKind);
  if (flags & MoveCastle) {
    const CastleWing& wing = *WingTo(Us, to);
    Relocate(wing.rookTo, wing.rookFrom, Us, Rook);
  }
  if (flags & MoveEnPassant) Place(to - SideRules<Us>::Up, Them, Pawn);
}

}  // namespace kalvoran::engine

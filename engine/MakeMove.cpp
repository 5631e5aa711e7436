// Making and taking back moves, with the castling and check refusals. The square sets are
// updated alongside the arrays.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {

struct CastleGeometry {
  int rookFrom;
  int rookTo;
  SquareSet mustBeEmpty;
  int mustBeSafe[2];
};

// By the king's destination: g1, c1, g8, c8. Queen side, the b-file square must be empty
// but may be attacked: the king never crosses it.
bool CastleFor(int kingTo, CastleGeometry& c) {
  switch (kingTo) {
    case 62: c = {63, 61, Bit(61) | Bit(62), {61, 62}}; return true;
    case 58: c = {56, 59, Bit(57) | Bit(58) | Bit(59), {58, 59}}; return true;
    case 6: c = {7, 5, Bit(5) | Bit(6), {5, 6}}; return true;
    case 2: c = {0, 3, Bit(1) | Bit(2) | Bit(3), {2, 3}}; return true;
    default: return false;
  }
}

}  // namespace

bool ChessEngine::DoMove(EngineMove move) {
  // A line holds at most MaxPly − 1 moves, so that every ply reached can still generate
  // (and chain its list to the next ply) inside the tables.
  if (CurrentPly >= MaxPly - 1) return false;
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);
  const int us = SideToMove;
  const int them = OtherSide;

  // Every generated move passes these tests; they keep a move built by hand from breaking
  // the position (moving nothing, taking an own piece, an impossible promotion or
  // en-passant victim).
  if (from > 63 || to > 63 || SquareOwner[from] != us || SquareOwner[to] == us) return false;
  if ((flags & MovePromotion) && (MovePromotionKind(move) < Knight || MovePromotionKind(move) > Queen)) return false;
  if (flags & MoveEnPassant) {
    const int victim = us == White ? to + 8 : to - 8;
    if (victim < 0 || victim > 63 || SquareOwner[to] != Empty || SquareOwner[victim] != them ||
        SquareKind[victim] != Pawn)
      return false;
  }

  // Most moves are judged before they are made; castling, en passant and positions with
  // several kings are judged after, by the check test.
  int safe = -1;
  if (!(flags & (MoveCastle | MoveEnPassant))) {
    safe = KeepsKingSafe(from, to);
    if (safe == 0) return false;
  }

  if (flags & MoveCastle) {
    if (SideInCheck(us)) return false;
    CastleGeometry c{};
    // Generated castling always has its king and rook at home (rights are dropped as soon
    // as either leaves); the test guards moves built by hand.
    if (!CastleFor(to, c) || SquareKind[from] != King || SquareOwner[from] != us || SquareKind[c.rookFrom] != Rook ||
        SquareOwner[c.rookFrom] != us)
      return false;
    if ((SideBits[White] | SideBits[Black]) & c.mustBeEmpty) return false;
    if (SquareAttacked(c.mustBeSafe[0], them) || SquareAttacked(c.mustBeSafe[1], them)) return false;
  }

  const int captured = SquareKind[to];
  UndoEntry& u = UndoStack[CurrentPly];
  u.Move = move;
  u.CapturedKind = captured;
  u.CastleRights = CastleRights;
  u.EnPassantSquare = EnPassantSquare;
  u.Placement[White] = Placement[White];
  u.Placement[Black] = Placement[Black];
  ++CurrentPly;

  const auto& value = PieceSquareValue;
  if (flags & MoveCastle) {
    // The rook moves first.
    CastleGeometry c{};
    CastleFor(to, c);
    const SquareSet rookPath = Bit(c.rookFrom) | Bit(c.rookTo);
    SideBits[us] ^= rookPath;
    KindBits[Rook] ^= rookPath;
    SquareOwner[c.rookTo] = us;
    SquareKind[c.rookTo] = Rook;
    SquareOwner[c.rookFrom] = Empty;
    SquareKind[c.rookFrom] = NoKind;
    Placement[us] += value[us][Rook][c.rookTo] - value[us][Rook][c.rookFrom];
  }

  CastleRights &= SurvivingRights[from] & SurvivingRights[to];
  if (flags & MoveDoubleStep)
    EnPassantSquare = us == White ? to + 8 : to - 8;
  else
    EnPassantSquare = -1;

  const int moving = SquareKind[from];
  const int placed = (flags & MovePromotion) ? MovePromotionKind(move) : moving;
  const SquareSet fromBit = Bit(from);
  const SquareSet toBit = Bit(to);
  if (captured != NoKind) {
    SideBits[them] ^= toBit;
    KindBits[captured] ^= toBit;
    Placement[them] -= value[them][captured][to];
  }
  SideBits[us] ^= fromBit | toBit;
  KindBits[moving] ^= fromBit;
  KindBits[placed] ^= toBit;
  Placement[us] += value[us][placed][to] - value[us][moving][from];
  SquareOwner[to] = us;
  SquareKind[to] = placed;
  SquareOwner[from] = Empty;
  SquareKind[from] = NoKind;

  if (flags & MoveEnPassant) {
    const int victim = us == White ? to + 8 : to - 8;
    SideBits[them] ^= Bit(victim);
    KindBits[Pawn] ^= Bit(victim);
    Placement[them] -= value[them][Pawn][victim];
    SquareOwner[victim] = Empty;
    SquareKind[victim] = NoKind;
  }

  SideToMove = them;
  OtherSide = us;

  if (safe < 0 && SideInCheck(us)) {
    UndoMove();
    return false;
  }
  Safety[CurrentPly].Valid = false;  // a new position at this ply
  ++NodeCount;
  return true;
}

void ChessEngine::UndoMove() {
  const int mover = OtherSide;
  const int them = SideToMove;
  SideToMove = mover;
  OtherSide = them;
  --CurrentPly;
  const UndoEntry& u = UndoStack[CurrentPly];
  const EngineMove move = u.Move;
  CastleRights = u.CastleRights;
  EnPassantSquare = u.EnPassantSquare;
  Placement[White] = u.Placement[White];
  Placement[Black] = u.Placement[Black];
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int flags = MoveFlags(move);
  const SquareSet fromBit = Bit(from);
  const SquareSet toBit = Bit(to);

  const int placed = SquareKind[to];
  const int original = (flags & MovePromotion) ? Pawn : placed;
  SideBits[mover] ^= fromBit | toBit;
  KindBits[placed] ^= toBit;
  KindBits[original] ^= fromBit;
  SquareOwner[from] = mover;
  SquareKind[from] = original;

  if (u.CapturedKind == NoKind) {
    SquareOwner[to] = Empty;
    SquareKind[to] = NoKind;
  } else {
    SideBits[them] ^= toBit;
    KindBits[u.CapturedKind] ^= toBit;
    SquareOwner[to] = them;
    SquareKind[to] = u.CapturedKind;
  }

  if (flags & MoveCastle) {
    CastleGeometry c{};
    CastleFor(to, c);
    const SquareSet rookPath = Bit(c.rookFrom) | Bit(c.rookTo);
    SideBits[mover] ^= rookPath;
    KindBits[Rook] ^= rookPath;
    SquareOwner[c.rookFrom] = mover;
    SquareKind[c.rookFrom] = Rook;
    SquareOwner[c.rookTo] = Empty;
    SquareKind[c.rookTo] = NoKind;
  }

  if (flags & MoveEnPassant) {
    const int victim = mover == White ? to + 8 : to - 8;
    SideBits[them] ^= Bit(victim);
    KindBits[Pawn] ^= Bit(victim);
    SquareOwner[victim] = them;
    SquareKind[victim] = Pawn;
  }
}

}  // namespace kalvoran::engine

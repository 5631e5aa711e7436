// Pseudo-legal move generation: all moves, or captures and promotions only, written once for
// both sides.
//
// The order of the list matters (it breaks ties in the move ordering): the side's pieces in
// square order 0…63; per pawn its two captures (towards the a-file first), then the advance
// and the double step; per other piece its steps in step-table order, walking each line
// outward; then castling, then en passant. Knight and king steps in table order happen to
// reach ascending squares, so their targets are taken from a square set lowest first.
#include <bit>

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

constexpr std::int32_t CaptureScore(int victim, int attacker) { return 1000000 + 10 * victim - attacker; }

}  // namespace

void ChessEngine::AddMove(int from, int to, int flags) {
  MoveEntry* out = MoveStack + PlyEnd[ply_];
  if (sideToMove_ == White)
    AddPawnMove<White>(out, from, to, flags);
  else
    AddPawnMove<Black>(out, from, to, flags);
  PlyEnd[ply_] = static_cast<std::int32_t>(out - MoveStack);
}

void ChessEngine::AddPromotions(int from, int to, int flags) {
  MoveEntry* out = MoveStack + PlyEnd[ply_];
  AddPromotions(out, from, to, flags);
  PlyEnd[ply_] = static_cast<std::int32_t>(out - MoveStack);
}

// Any move; a pawn reaching the last rank becomes the four promotions.
template <int Us>
void ChessEngine::AddPawnMove(MoveEntry*& out, int from, int to, int flags) {
  if ((flags & MovePawn) && SideRules<Us>::OnLastRank(to))
    AddPromotions(out, from, to, flags);
  else
    AddPieceMove(out, from, to, flags);
}

// The generators write through a cursor held in a register rather than through PlyEnd; a
// full move stack ends the list there and is marked.
void ChessEngine::Append(MoveEntry*& out, EngineMove move, std::int32_t score) {
  if (out == MoveStack + MoveSlots) {
    MoveStackFull = true;
    return;
  }
  *out++ = MoveEntry{move, score};
}

// A move that is no promotion, scored as a capture or by its success count.
void ChessEngine::AddPieceMove(MoveEntry*& out, int from, int to, int flags) {
  Append(out, PackMove(from, to, 0, flags),
         (flags & MoveCapture) ? CaptureScore(kind_[to], kind_[from]) : SuccessCount[from][to]);
}

void ChessEngine::AddPromotions(MoveEntry*& out, int from, int to, int flags) {
  for (int k = Knight; k <= Queen; ++k) Append(out, PackMove(from, to, k, flags + MovePromotion), 1000000 + 10 * k);
}

template <int Us, bool CapturesOnly>
void ChessEngine::AddPawnMoves(MoveEntry*& out, int s, SquareSet enemy, SquareSet occupied) {
  using Side = SideRules<Us>;
  const int ahead = s + Side::Up;
  if (FileOf(s) != 0 && (enemy & Bit(ahead - 1))) AddPawnMove<Us>(out, s, ahead - 1, FlagsPawnCapture);
  if (FileOf(s) != 7 && (enemy & Bit(ahead + 1))) AddPawnMove<Us>(out, s, ahead + 1, FlagsPawnCapture);
  if (occupied & Bit(ahead)) return;
  if constexpr (CapturesOnly) {
    if (Side::OnPromotionRank(s)) AddPromotions(out, s, ahead, MovePawn);
  } else {
    AddPawnMove<Us>(out, s, ahead, MovePawn);
    if (Side::OnPawnHomeRank(s) && !(occupied & Bit(ahead + Side::Up)))
      AddPieceMove(out, s, ahead + Side::Up, FlagsDoubleStep);
  }
}

template <bool CapturesOnly>
void ChessEngine::AddPieceMoves(MoveEntry*& out, int s, int kind, SquareSet own, SquareSet enemy, SquareSet occupied) {
  if (kind == Knight || kind == King) {
    const SquareSet reach = kind == Knight ? KnightTargets[s] : KingTargets[s];
    const SquareSet targets = reach & (CapturesOnly ? enemy : ~own);
    for (SquareSet t = targets; t != 0; t &= t - 1) {
      const int to = LowestSquare(t);
      AddPieceMove(out, s, to, (enemy & Bit(to)) ? MoveCapture : 0);
    }
    return;
  }
  if constexpr (CapturesOnly) {
    const SquareSet reach = kind == Bishop ? DiagonalLines[s]
                            : kind == Rook ? StraightLines[s]
                                           : DiagonalLines[s] | StraightLines[s];
    // An enemy on one of the piece's lines with nothing between is the one capture of that
    // line. The lines of every sliding kind come in ascending direction order, so the
    // captures are listed by direction.
    int target[8];
    unsigned directions = 0;
    for (SquareSet candidates = reach & enemy; candidates != 0; candidates &= candidates - 1) {
      const int to = LowestSquare(candidates);
      if (Between[s][to] & occupied) continue;
      const int d = LineDirection[s][to];  // NOLINT(bugprone-signed-char-misuse): 0…7 here, −1 only off a line
      target[d] = to;
      directions |= 1u << d;
    }
    for (; directions != 0; directions &= directions - 1)
      AddPieceMove(out, s, target[std::countr_zero(directions)], MoveCapture);
  } else {
    const Lines& lines = LinesOf(kind);
    for (int i = 0; i < lines.count; ++i) {
      const int d = lines.direction[i];
      const SquareSet blockers = Ray[d][s] & occupied;
      // The quiet steps outward from s up to the first piece met, which is taken when it is
      // the enemy's: ascending squares on raising lines, else descending.
      const int first = blockers == 0 ? -1 : RaisesSquare(d) ? LowestSquare(blockers) : HighestSquare(blockers);
      const SquareSet walked = first < 0 ? Ray[d][s] : Ray[d][s] & ~Ray[d][first] & ~Bit(first);
      if (RaisesSquare(d))
        for (SquareSet t = walked; t != 0; t &= t - 1) AddPieceMove(out, s, LowestSquare(t), 0);
      else
        for (SquareSet t = walked; t != 0; t ^= Bit(HighestSquare(t))) AddPieceMove(out, s, HighestSquare(t), 0);
      if (first >= 0 && (enemy & Bit(first))) AddPieceMove(out, s, first, MoveCapture);
    }
  }
}

template <int Us>
void ChessEngine::AddCastlings(MoveEntry*& out) {
  // Purely from the rights; DoMove decides whether the way is free and safe.
  for (const CastleWing& wing : CastleWings[Us])
    if (castleRights_ & wing.right) AddPieceMove(out, wing.kingFrom, wing.kingTo, MoveCastle);
}

template <int Us>
void ChessEngine::AddEnPassant(MoveEntry*& out) {
  const int e = enPassant_;
  if (e == -1) return;
  const SquareSet pawns = sides_[Us] & kinds_[Pawn];
  const int behind = e - SideRules<Us>::Up;
  if (FileOf(e) != 0 && (pawns & Bit(behind - 1))) AddPieceMove(out, behind - 1, e, FlagsEnPassant);
  if (FileOf(e) != 7 && (pawns & Bit(behind + 1))) AddPieceMove(out, behind + 1, e, FlagsEnPassant);
}

// The pawns that have a capture or a promoting advance: the capture list visits no others.
template <int Us>
SquareSet PawnsWithCaptures(SquareSet pawns, SquareSet enemy, SquareSet occupied) {
  constexpr SquareSet NotFileA = ~FileSquares[0];
  constexpr SquareSet NotFileH = ~FileSquares[7];
  if constexpr (Us == White) {
    // Towards rank 8 the square number falls: s − 9 towards the a-file, s − 7 towards the h-file.
    constexpr SquareSet Rank7 = SquareSet{0xFF} << 8;
    return (((enemy << 9) & NotFileA) | ((enemy << 7) & NotFileH) | (Rank7 & ~(occupied << 8))) & pawns;
  } else {
    constexpr SquareSet Rank2 = SquareSet{0xFF} << 48;
    return (((enemy >> 7) & NotFileA) | ((enemy >> 9) & NotFileH) | (Rank2 & ~(occupied >> 8))) & pawns;
  }
}

template <int Us, bool CapturesOnly>
void ChessEngine::Generate() {
  const int ply = ply_;
  MoveEntry* out = MoveStack + PlyFirst[ply];
  const SquareSet own = sides_[Us];
  const SquareSet enemy = sides_[Us ^ 1];
  const SquareSet occupied = own | enemy;
  const SquareSet pawns = own & kinds_[Pawn];

  SquareSet pieces = own;
  if constexpr (CapturesOnly) pieces = (own & ~pawns) | PawnsWithCaptures<Us>(pawns, enemy, occupied);
  for (; pieces != 0; pieces &= pieces - 1) {
    const int s = LowestSquare(pieces);
    const int kind = kind_[s];
    if (kind == Pawn)
      AddPawnMoves<Us, CapturesOnly>(out, s, enemy, occupied);
    else
      AddPieceMoves<CapturesOnly>(out, s, kind, own, enemy, occupied);
  }
  if constexpr (!CapturesOnly) AddCastlings<Us>(out);
  AddEnPassant<Us>(out);
  PlyEnd[ply] = static_cast<std::int32_t>(out - MoveStack);
  if (ply + 1 < MaxPly) PlyFirst[ply + 1] = PlyEnd[ply];
}

// The moves that can answer a check, in no particular order (see ListEvasionsInOrder): the
// king's steps, and the other pieces' moves onto the squares that take the checker or block
// its line, found from those squares outward.
template <int Us>
void ChessEngine::ListEvasions(const KingSafety& safety) {
  using Side = SideRules<Us>;
  MoveEntry* out = MoveStack + PlyFirst[ply_];
  const SquareSet own = sides_[Us];
  const SquareSet enemy = sides_[Us ^ 1];
  const SquareSet occupied = own | enemy;
  const SquareSet pawns = own & kinds_[Pawn];
  const SquareSet diagonalMovers = own & (kinds_[Bishop] | kinds_[Queen]);
  const SquareSet straightMovers = own & (kinds_[Rook] | kinds_[Queen]);

  for (SquareSet t = KingTargets[safety.King] & ~own; t != 0; t &= t - 1) {
    const int to = LowestSquare(t);
    AddPieceMove(out, safety.King, to, (enemy & Bit(to)) ? MoveCapture : 0);
  }
  for (SquareSet answers = safety.Evasion; answers != 0; answers &= answers - 1) {  // none in double check
    const int to = LowestSquare(answers);
    const SquareSet toBit = Bit(to);
    const int capture = (enemy & toBit) ? MoveCapture : 0;
    if (capture) {
      for (SquareSet p = PawnAttackers[Us][to] & pawns; p != 0; p &= p - 1)
        AddPawnMove<Us>(out, LowestSquare(p), to, FlagsPawnCapture);
    } else if (OnBoard(to - Side::Up)) {
      const int behind = to - Side::Up;
      if (pawns & Bit(behind)) {
        AddPawnMove<Us>(out, behind, to, MovePawn);
      } else if (!(occupied & Bit(behind)) && OnBoard(behind - Side::Up) && (pawns & Bit(behind - Side::Up)) &&
                 Side::OnPawnHomeRank(behind - Side::Up)) {
        AddPieceMove(out, behind - Side::Up, to, FlagsDoubleStep);
      }
    }
    SquareSet movers = (KnightTargets[to] & own & kinds_[Knight]) | (DiagonalLines[to] & diagonalMovers) |
                       (StraightLines[to] & straightMovers);
    for (; movers != 0; movers &= movers - 1) {
      const int from = LowestSquare(movers);
      if (!(Between[to][from] & occupied)) AddPieceMove(out, from, to, capture);
    }
  }
  // Castling never answers a check; en passant may take the checker.
  AddEnPassant<Us>(out);
  PlyEnd[ply_] = static_cast<std::int32_t>(out - MoveStack);
}

void ChessEngine::GenerateEvasions(const KingSafety& safety) {
  if (sideToMove_ == White)
    ListEvasions<White>(safety);
  else
    ListEvasions<Black>(safety);
}

void ChessEngine::GenerateAllMoves() {
  if (sideToMove_ == White)
    Generate<White, false>();
  else
    Generate<Black, false>();
}

void ChessEngine::GenerateCaptureMoves() {
  if (sideToMove_ == White)
    Generate<White, true>();
  else
    Generate<Black, true>();
}

}  // namespace kalvoran::engine

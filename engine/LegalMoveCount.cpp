// Counting the legal moves of the side to move without listing them: what perft needs at
// its last ply. The count equals the number of moves of GenerateAllMoves' list that DoMove
// would accept. Each piece's targets come from its square sets, cut to the squares that
// answer a check and, for a pinned piece, to its pin line; the king's targets are tried
// with the king off the board. Castling and en passant are rare enough to be made
// and taken back.
#include <bit>

#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {

constexpr SquareSet LastRanks = 0xFF000000000000FFull;  // rank 8 and rank 1

int Count(SquareSet set) { return std::popcount(set); }

}  // namespace

template <int Us>
SquareSet ChessEngine::Reach(int s, int kind, SquareSet occupied) const {
  using Side = SideRules<Us>;
  if (kind == Pawn) {
    const SquareSet enemy = sides_[Us ^ 1];
    const int ahead = s + Side::Up;
    SquareSet reach = 0;
    if (FileOf(s) != 0) reach |= enemy & Bit(ahead - 1);
    if (FileOf(s) != 7) reach |= enemy & Bit(ahead + 1);
    if (!(occupied & Bit(ahead))) {
      reach |= Bit(ahead);
      if (Side::OnPawnHomeRank(s) && !(occupied & Bit(ahead + Side::Up))) reach |= Bit(ahead + Side::Up);
    }
    return reach;
  }
  if (kind == Knight) return KnightTargets[s];
  return LineReach(s, kind, occupied);
}

template <int Us>
std::uint64_t ChessEngine::CountLegal() {
  const KingSafety& safety = SafetyHere();
  const SquareSet own = sides_[Us];
  const SquareSet occupied = own | sides_[Us ^ 1];
  const int king = safety.King;
  std::uint64_t count = 0;
  for (SquareSet pieces = own & ~kinds_[King]; pieces != 0; pieces &= pieces - 1) {
    const int s = LowestSquare(pieces);
    SquareSet targets = Reach<Us>(s, kind_[s], occupied) & ~own & safety.Evasion;
    if (safety.Pinned & Bit(s)) targets &= Ray[LineDirection[king][s]][king];
    count += static_cast<std::uint64_t>(kind_[s] == Pawn ? Count(targets & ~LastRanks) + 4 * Count(targets & LastRanks)
                                                         : Count(targets));
  }
  for (SquareSet targets = KingTargets[king] & ~own; targets != 0; targets &= targets - 1)
    if (!AttackedThrough(LowestSquare(targets), Us ^ 1, occupied & ~Bit(king))) ++count;
  NodeCount += count;  // as if each had been made

  for (const CastleWing& wing : CastleWings[Us])
    if (castleRights_ & wing.right) count += TryMove(PackMove(wing.kingFrom, wing.kingTo, 0, MoveCastle));
  if (enPassant_ >= 0) {
    const int e = enPassant_;
    const SquareSet pawns = own & kinds_[Pawn];
    const int behind = e - SideRules<Us>::Up;
    constexpr int flags = MovePawn | MoveCapture | MoveEnPassant;
    if (FileOf(e) != 0 && (pawns & Bit(behind - 1))) count += TryMove(PackMove(behind - 1, e, 0, flags));
    if (FileOf(e) != 7 && (pawns & Bit(behind + 1))) count += TryMove(PackMove(behind + 1, e, 0, flags));
  }
  return count;
}

int ChessEngine::TryMove(EngineMove move) {
  if (!DoGeneratedMove(move)) return 0;
  UndoMove();
  return 1;
}

std::uint64_t ChessEngine::CountLegalMoves() {
  if (SafetyHere().Kings == 1) return sideToMove_ == White ? CountLegal<White>() : CountLegal<Black>();
  // Without a king, or with several, every move is made to be judged.
  const int ply = ply_;
  GenerateAllMoves();
  std::uint64_t count = 0;
  for (int i = PlyFirst[ply]; i < PlyEnd[ply]; ++i) count += static_cast<std::uint64_t>(TryMove(MoveStack[i].Move));
  return count;
}

}  // namespace kalvoran::engine

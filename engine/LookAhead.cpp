// Looking one ply ahead into the capture search. Nearly half of all positions the search
// reaches end at once at their standing pat: the side to move is not in check and its
// static value already reaches beta. SearchMoves asks here before it makes a move whose
// child starts the capture search, and skips making the move when the child would end that
// way. Only the square sets and the running placement sums take the move, for as long as
// the check test and the evaluation look at them; both read nothing else.
#include "engine/ChessEngine.h"

namespace kalvoran::engine {

int ChessEngine::JudgeBeforeMaking(EngineMove move) {
  // Like MakeMove: the child must have room in the tables, and castling and en passant are
  // judged by making them.
  if (ply_ >= MaxPly - 2 || (MoveFlags(move) & (MoveCastle | MoveEnPassant))) return NotJudged;
  const int safe = KeepsKingSafe(MoveFrom(move), MoveTo(move));
  return safe < 0 ? NotJudged : safe;
}

template <int Us>
ChessEngine::ChildStart ChessEngine::LookAhead(EngineMove move) {
  constexpr int Them = Us ^ 1;
  const int from = MoveFrom(move);
  const int to = MoveTo(move);
  const int moving = kind_[from];
  const int captured = kind_[to];
  const int placed = (MoveFlags(move) & MovePromotion) ? MovePromotionKind(move) : moving;
  const SquareSet fromBit = Bit(from);
  const SquareSet toBit = Bit(to);
  const std::int32_t placement[2] = {placement_[White], placement_[Black]};

  // The move on the square sets and sums (captured first: `to` may hold the placed kind).
  if (captured != NoKind) {
    sides_[Them] ^= toBit;
    kinds_[captured] ^= toBit;
    placement_[Them] -= PieceSquareValue[Them][captured][to];
  }
  sides_[Us] ^= fromBit | toBit;
  kinds_[moving] ^= fromBit;
  kinds_[placed] ^= toBit;
  placement_[Us] += PieceSquareValue[Us][placed][to] - PieceSquareValue[Us][moving][from];
  sideToMove_ = Them;

  ChildStart start{SideInCheck(Them), 0};
  if (!start.InCheck) start.StandPat = StaticEval();

  // And back.
  sideToMove_ = Us;
  kinds_[placed] ^= toBit;
  kinds_[moving] ^= fromBit;
  sides_[Us] ^= fromBit | toBit;
  if (captured != NoKind) {
    kinds_[captured] ^= toBit;
    sides_[Them] ^= toBit;
  }
  placement_[White] = placement[White];
  placement_[Black] = placement[Black];
  return start;
}

template ChessEngine::ChildStart ChessEngine::LookAhead<White>(EngineMove move);
template ChessEngine::ChildStart ChessEngine::LookAhead<Black>(EngineMove move);

}  // namespace kalvoran::engine

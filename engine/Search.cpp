// Iterative-deepening alpha-beta search with check extension and a capture search at the
// leaves. The order in which moves are tried (and so the whole tree) is fixed by the
// ordering scores, the principal-variation boost and the swap order of PickNextMove.
#include <limits>
#include <utility>

#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {
constexpr std::int32_t Infinity = ScoreBound;
constexpr std::int32_t LineBoost = 10000000;
}  // namespace

void ChessEngine::FindBestMove(const char* board, bool whiteToMove, std::uint8_t castlingAllowed, int enPassant,
                               int searchDepth) {
  LoadPosition(board, whiteToMove, castlingAllowed, enPassant);
  BuildValueTables();
  for (auto& row : SuccessCount)
    for (auto& v : row) v = 0;
  NodeCount = 0;
  for (int depth = 1; depth <= searchDepth; ++depth) {
    if (Stopping()) break;
    FollowingLine = true;
    RootScore = SearchNode(-Infinity, Infinity, depth);
    if (IterationDone && !Stopping()) IterationDone(depth);
  }
}

std::int32_t ChessEngine::EndLine(std::int32_t alpha, std::int32_t beta) {
  LineLength[ply_] = ply_;
  const std::int32_t e = StaticEval();
  if (e >= beta) return beta;
  return e > alpha ? e : alpha;
}

bool ChessEngine::ListReady() {
  if (MoveStackFull) {
    MoveStackFull = false;
    return false;
  }
  if (FollowingLine) BoostLineMove();
  return true;
}

void ChessEngine::RecordLine(int ply, EngineMove move) {
  assert(ply >= 0 && ply + 1 < MaxPly);
  EngineMove* line = LineTable[ply];
  const EngineMove* child = LineTable[ply + 1];
  line[ply] = move;
  const int end = LineLength[ply + 1];
  for (int j = ply + 1; j < end; ++j) line[j] = child[j];
  LineLength[ply] = end;
}

bool ChessEngine::SearchMoves(std::int32_t& alpha, std::int32_t beta, int depth, bool& anyLegal) {
  const int ply = ply_;
  // Moves come best first, so each pick's score bounds the next one's.
  std::int32_t ceiling = std::numeric_limits<std::int32_t>::max();
  for (int i = PlyFirst[ply]; i < PlyEnd[ply]; ++i) {
    // A stop ends the capture search too. Its value is not used then, and in positions
    // crowded with queens the capture search alone can run for hours, which the board
    // would otherwise have to wait out.
    if (Stopping()) break;
    PickBest(i, ceiling);
    ceiling = MoveStack[i].Score;
    const EngineMove move = MoveStack[i].Move;
    int judged = NotJudged;
    bool lookedAhead = false;
    if (depth <= 1) {
      // The child starts the capture search: look there first, and count a child that
      // would end at once at its standing pat (returning −alpha) without making the move.
      judged = JudgeBeforeMaking(move);
      if (judged == 0) continue;
      if (judged == 1) {
        const ChildStart start = sideToMove_ == White ? LookAhead<White>(move) : LookAhead<Black>(move);
        if (!start.InCheck && start.StandPat >= -alpha) {
          anyLegal = true;
          ++NodeCount;
          continue;
        }
        lookedAhead_ = start;
        lookedAhead = true;
      }
    }
    if (!DoGeneratedMove(move, judged)) continue;
    if (lookedAhead) lookedAheadPly_ = ply_;  // handed to the child, now at ply_
    anyLegal = true;
    const std::int32_t x = depth > 0 ? -SearchNode(-beta, -alpha, depth - 1) : -SearchCaptures(-beta, -alpha);
    lookedAheadPly_ = -1;
    UndoMove();
    if (x > alpha) {
      // Quiet success is counted by the full-width search only.
      if (depth > 0) SuccessCount[MoveFrom(move)][MoveTo(move)] += depth;
      if (x >= beta) {
        alpha = beta;
        return true;
      }
      alpha = x;
      RecordLine(ply, move);
    }
  }
  return false;
}

std::int32_t ChessEngine::SearchNode(std::int32_t alpha, std::int32_t beta, int depth) {
  // 1–3: a stop, the horizon, and the end of the tables end the node.
  if (Stopping()) return 0;
  if (depth == 0) return SearchCaptures(alpha, beta);
  const int ply = ply_;
  // The last ply of the tables cannot have children: the line ends here.
  if (ply >= MaxPly - 1) return EndLine(alpha, beta);
  LineLength[ply] = ply;

  // 4: the replies to a check are searched one ply deeper.
  const bool inCheck = SideToMoveInCheck();
  if (inCheck) ++depth;

  // 5: every move, the previous line's move raised.
  if (!inCheck || !ListEvasionsInOrder()) GenerateAllMoves();
  if (!ListReady()) return EndLine(alpha, beta);

  // 6–7: best first; no legal move is mate or stalemate.
  bool anyLegal = false;
  if (SearchMoves(alpha, beta, depth, anyLegal)) return beta;
  if (!anyLegal) return inCheck ? ply - Infinity : 0;
  return alpha;
}

std::int32_t ChessEngine::SearchCaptures(std::int32_t alpha, std::int32_t beta) {
  const int ply = ply_;
  if (ply >= MaxPly - 1) return EndLine(alpha, beta);
  LineLength[ply] = ply;

  // In check every evasion is searched and there is no standing pat; otherwise the static
  // value stands unless a capture or promotion beats it.
  const ChildStart start = CaptureSearchStart();
  const bool inCheck = start.InCheck;
  if (inCheck) {
    if (!ListEvasionsInOrder()) GenerateAllMoves();
  } else {
    if (start.StandPat >= beta) return beta;
    if (start.StandPat > alpha) alpha = start.StandPat;
    GenerateCaptureMoves();
  }
  if (!ListReady()) return EndLine(alpha, beta);

  bool anyLegal = false;
  if (SearchMoves(alpha, beta, 0, anyLegal)) return beta;
  // Stalemate is not recognised here.
  if (!anyLegal && inCheck) return ply - Infinity;
  return alpha;
}

ChessEngine::ChildStart ChessEngine::CaptureSearchStart() {
  if (lookedAheadPly_ == ply_) {
    lookedAheadPly_ = -1;
    return lookedAhead_;
  }
  const bool inCheck = SideToMoveInCheck();
  return {inCheck, inCheck ? 0 : StaticEval()};
}

void ChessEngine::BoostLineMove() {
  FollowingLine = false;
  const int ply = ply_;
  const EngineMove wanted = MoveSquares(LineTable[0][ply]);
  for (int i = PlyFirst[ply]; i < PlyEnd[ply]; ++i) {
    if (MoveSquares(MoveStack[i].Move) == wanted) {
      MoveStack[i].Score += LineBoost;
      FollowingLine = true;
      return;
    }
  }
}

void ChessEngine::PickNextMove(int i) { PickBest(i, std::numeric_limits<std::int32_t>::max()); }

void ChessEngine::PickBest(int i, std::int32_t ceiling) {
  // The highest score; of equal scores the earliest slot (a best of −1 at the start, so an
  // entry wins only with a strictly higher score). Nothing can beat the ceiling, so the
  // first entry that reaches it is the one.
  const int end = PlyEnd[ply_];
  std::int32_t best = -1;
  int bestSlot = i;
  for (int j = i; j < end; ++j) {
    const std::int32_t score = MoveStack[j].Score;
    const bool higher = score > best;
    best = higher ? score : best;
    bestSlot = higher ? j : bestSlot;
    if (score == ceiling) break;
  }
  std::swap(MoveStack[i], MoveStack[bestSlot]);
}

std::uint64_t ChessEngine::Perft(int depth) {
  if (depth <= 0) return 1;
  const int ply = ply_;
  if (ply >= MaxPly - 1) return 0;
  // The last ply's moves are counted, not made.
  if (depth == 1) return CountLegalMoves();
  GenerateAllMoves();
  std::uint64_t leaves = 0;
  for (int i = PlyFirst[ply]; i < PlyEnd[ply]; ++i) {
    if (!DoGeneratedMove(MoveStack[i].Move)) continue;
    leaves += Perft(depth - 1);
    UndoMove();
  }
  return leaves;
}

}  // namespace kalvoran::engine

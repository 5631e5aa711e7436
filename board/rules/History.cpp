// The move list and navigation through the recorded game.
#include <string>

#include "board/rules/ChessGame.h"

namespace kalvoran::rules {

namespace {
std::string MoveText(const MoveInfo& entry) {
  if (!entry.HasMove) return "...";  // no move was played from here in this game
  return SquareName(entry.FromSq, true) + "-" + SquareName(entry.ToSq, true);
}
}  // namespace

void ChessGame::GetMoveList(std::vector<std::string>& list) const {
  for (int n = 1; n <= recordEndMove_; ++n) {
    for (const bool white : {true, false}) {
      if (n == recordEndMove_ && white == recordEndWhite_) return;
      const std::string move = MoveText(RecordEntry(n, white));
      list.push_back(white ? std::to_string(n) + ". " + move : std::string(14, ' ') + move);
    }
  }
}

bool ChessGame::GoToMove(int n, bool whiteToMove) {
  if (n < 1 || n > recordEndMove_) return false;
  if (n == recordEndMove_ && recordEndWhite_ && !whiteToMove) return false;
  const MoveInfo& entry = RecordEntry(n, whiteToMove);
  // An entry this game never wrote (before the first move, or White's first entry when
  // Black moved first) holds nothing to show.
  if (!entry.HasPosition || entry.Placement.size() != 64) return false;

  currentMove_ = n;
  whiteToMove_ = whiteToMove;
  const std::string previous = Position();
  PlaceLetters(entry.Placement);
  enPassant_ = entry.EnPassantSq;
  castlingAllowed_ = entry.Castling;
  result_ = entry.Result;
  observer_->RedrawChangedSquares(previous);
  return true;
}

bool ChessGame::StepBack() { return whiteToMove_ ? GoToMove(currentMove_ - 1, false) : GoToMove(currentMove_, true); }

bool ChessGame::StepForward() {
  return whiteToMove_ ? GoToMove(currentMove_, false) : GoToMove(currentMove_ + 1, true);
}

}  // namespace kalvoran::rules

// TChessBrd: the learner's aids on the board: last move, targets of the held piece, threatened
// pieces and a hint. They are marks of the view, worked out here from the game.
#include "board/ChessBrd.h"
#include "board/rules/Threats.h"

using kalvoran::view::SquareBit;
using Square = kalvoran::rules::Square;

void TChessBrd::SetShowLastMove(bool value) {
  showLastMove_ = value;
  RefreshPositionMarks();
  UpdateMarks();
}

void TChessBrd::SetShowTargets(bool value) {
  showTargets_ = value;
  UpdateMarks();
}

void TChessBrd::SetShowThreats(bool value) {
  showThreats_ = value;
  RefreshPositionMarks();
  UpdateMarks();
}

void TChessBrd::SetHint(Square from, Square to) {
  hintFrom_ = from;
  hintTo_ = to;
  UpdateMarks();
}

Square TChessBrd::HeldSquare() const {
  if (liftedSquare_ != Square::None) return liftedSquare_;
  return view_.PieceImages().Dragging() && Dragging() ? dragFromSquare_ : Square::None;
}

void TChessBrd::RefreshPositionMarks() {
  lastMoveMarks_ = 0;
  if (showLastMove_) {
    // The entry before the position shown holds the move that reached it.
    const bool white = !game_.WhiteToMove();
    const int n = white ? game_.CurrentMove() : game_.CurrentMove() - 1;
    if (n >= 1) {
      const kalvoran::rules::MoveInfo& entry = game_.RecordEntry(n, white);
      if (entry.HasMove) lastMoveMarks_ = SquareBit(entry.FromSq) | SquareBit(entry.ToSq);
    }
  }
  threatMarks_ = 0;
  if (showThreats_)
    for (const Square square : kalvoran::rules::ThreatenedPieces(game_)) threatMarks_ |= SquareBit(square);
}

void TChessBrd::PositionChanged() {
  if (loadingGame_) return;
  hintFrom_ = Square::None;
  hintTo_ = Square::None;
  RefreshPositionMarks();
  UpdateMarks();
  if (OnPositionChanged) OnPositionChanged(this);
}

#pragma once
// The board's answer to the game model: drawing through the view, the events to the
// component's handlers. A separate object because the
// component's event members carry the same names as the observer's calls. It reaches the
// game through the component's GameControl, which marks a reported game end first.

#include "board/ChessBrd.h"

class TChessBrd::GameLink : public kalvoran::rules::GameObserver {
 public:
  explicit GameLink(TChessBrd& board) : board_(board) {}

  // A position set up anew or stepped to: a piece picked up with the keyboard goes back first.
  void PaintBoard() override {
    board_.PutBackKeyboardPiece();
    board_.Paint();
    board_.PositionChanged();
  }
  void RepaintSquare(Square square) override { board_.view_.RepaintSquare(square); }
  void DrawPiece(Square square, char letter) override { board_.view_.DrawPiece(square, letter); }
  void DrawGridLines() override { board_.view_.DrawGridLines(); }
  void RedrawChangedSquares(const std::string& oldPosition) override {
    board_.PutBackKeyboardPiece();
    board_.view_.RedrawChangedSquares(board_.game_.Position(), oldPosition);
    board_.TellPosition();
    board_.PositionChanged();
  }
  bool WantsAnimation(Square from, Square to) override;
  void AnimateMove(Square from, Square to) override { board_.AnimateMove(from, to, board_.animationDelay_); }

  bool HasMateHandler() const override { return static_cast<bool>(board_.OnMate); }
  bool HasDrawHandler() const override { return static_cast<bool>(board_.OnDraw); }
  void OnLegalMove(Square from, Square to) override;
  void OnCapture(Square from, Square to, char captured) override;
  void OnPromotion(Square from, Square to, char& newPiece) override;
  void OnCastle(Square from, Square to) override;
  void OnCheck(Square from, Square to) override;
  void OnMate(Square from, Square to) override;
  void OnStaleMate(Square from, Square to) override;
  void OnNoMatingMaterial() override;
  void OnThreefoldPosition() override;
  void OnDraw() override;
  void GameEnded(const kalvoran::rules::GameResult& result) override {
    if (board_.OnGameEnded) board_.OnGameEnded(&board_, result);
  }
  void OnPaint() override;

 private:
  TChessBrd& board_;
};

#pragma once
// What the game model asks of the outside world while it executes moves and navigates:
// drawing calls and the component's events, in the exact order the model makes them. The board component implements it;
// tests implement it as a recorder. Every member has a do-nothing default so an observer overrides only what it needs.

#include <string>

#include "board/rules/GameResult.h"
#include "board/rules/Square.h"

namespace kalvoran::rules {

class GameObserver {
 public:
  virtual ~GameObserver() = default;

  // Drawing.
  virtual void PaintBoard() {}  // redraw everything
  virtual void RepaintSquare(Square) {}
  virtual void DrawPiece(Square, char /*letter*/) {}
  virtual void DrawGridLines() {}
  virtual void RedrawChangedSquares(const std::string& /*oldPosition*/) {}
  // Whether a move about to be executed is slid across the board (animation switched on
  // and the move is not the one just dropped with the mouse), and the slide itself.
  virtual bool WantsAnimation(Square /*from*/, Square /*to*/) { return false; }
  virtual void AnimateMove(Square /*from*/, Square /*to*/) {}

  // Events. The observer raises them only when a handler is assigned; the model asks about the
  // mate and draw handlers because without them a game end is not reported at all.
  virtual bool HasMateHandler() const { return false; }
  virtual bool HasDrawHandler() const { return false; }
  virtual void OnLegalMove(Square, Square) {}
  virtual void OnCapture(Square, Square, char /*capturedPiece*/) {}
  virtual void OnPromotion(Square, Square, char& /*newPiece*/) {}
  virtual void OnCastle(Square, Square) {}
  virtual void OnCheck(Square, Square) {}
  virtual void OnMate(Square, Square) {}
  virtual void OnStaleMate(Square, Square) {}
  virtual void OnNoMatingMaterial() {}
  virtual void OnThreefoldPosition() {}
  virtual void OnDraw() {}
  // Once for every executed move whose position ends the game (mate or any draw reason),
  // after the end events above and before OnPaint, whether or not any handler is assigned.
  virtual void GameEnded(const GameResult& /*result*/) {}
  virtual void OnPaint() {}
};

}  // namespace kalvoran::rules

#pragma once
// The one way the component and the engine link change the game: every change that the engine
// must not see half-done first halts the engine, and the two protocol flags live here.
// Plain C++; the engine side is reached only through EngineStop.
//
// The control stands between the game model and the component's observer: it passes every
// drawing call and event on, and marks a reported game end just before the mate or draw
// notification goes out.

#include <functional>
#include <string>
#include <string_view>

#include "board/rules/ChessGame.h"
#include "board/rules/GameObserver.h"
#include "board/rules/Move.h"

namespace kalvoran::protocol {

using rules::Square;

// Whoever runs the engine: stop it and wait until it is idle.
class EngineStop {
 public:
  virtual ~EngineStop() = default;
  virtual void StopEngineThread() = 0;
};

class GameControl : private rules::GameObserver {
 public:
  // Becomes the game's observer and passes everything on to `outer` (nothing when null).
  GameControl(rules::ChessGame& game, rules::GameObserver* outer, EngineStop* stop = nullptr);
  ~GameControl() override;
  GameControl(const GameControl&) = delete;
  GameControl& operator=(const GameControl&) = delete;

  void SetEngineStop(EngineStop* stop) { stop_ = stop; }
  const rules::ChessGame& Game() const { return game_; }

  // The first step of every change: stop the engine (when one is attached), then EngineHalted.
  void HaltEngine();
  bool EngineHalted() const { return engineHalted_; }
  // Only a person's move clears the halt.
  void ClearEngineHalted() { engineHalted_ = false; }
  // A mate or draw was reported through a handler during the last move execution.
  bool GameEndReported() const { return gameEndReported_; }

  // The game's operations, each halting first where the engine could be affected.
  void SetPosition(std::string_view text);
  void SetWhiteToMove(bool value);
  void SetEnPassant(Square value);  // values off the third and sixth ranks are ignored, no halt
  void ResetGame();
  void NewGame();
  bool GoToMove(int n, bool whiteToMove);
  bool StepBack();
  bool StepForward();
  bool ExecuteMove(Square from, Square to);
  // ExecuteMove for a move that names its promotion piece ('\0': the game's own choice); the
  // game's choice for later promotions stays as it was.
  bool PlayMove(const rules::Move& move);

  // Told after every move the game executed, once all its events are out, with the game as it
  // stood before the move and the move as played (promotion: the piece the pawn became).
  std::function<void(const rules::ChessGame& before, const rules::Move& move)> onMovePlayed;

 private:
  void StopEngineThread();
  rules::GameObserver& Outer() { return outer_ ? *outer_ : silent_; }

  // GameObserver: everything passes on; mate and draw mark the reported end first.
  void PaintBoard() override { Outer().PaintBoard(); }
  void RepaintSquare(Square s) override { Outer().RepaintSquare(s); }
  void DrawPiece(Square s, char letter) override { Outer().DrawPiece(s, letter); }
  void DrawGridLines() override { Outer().DrawGridLines(); }
  void RedrawChangedSquares(const std::string& old) override { Outer().RedrawChangedSquares(old); }
  bool WantsAnimation(Square f, Square t) override { return Outer().WantsAnimation(f, t); }
  void AnimateMove(Square f, Square t) override { Outer().AnimateMove(f, t); }
  bool HasMateHandler() const override { return outer_ && outer_->HasMateHandler(); }
  bool HasDrawHandler() const override { return outer_ && outer_->HasDrawHandler(); }
  void OnLegalMove(Square f, Square t) override { Outer().OnLegalMove(f, t); }
  void OnCapture(Square f, Square t, char captured) override { Outer().OnCapture(f, t, captured); }
  void OnPromotion(Square f, Square t, char& newPiece) override { Outer().OnPromotion(f, t, newPiece); }
  void OnCastle(Square f, Square t) override { Outer().OnCastle(f, t); }
  void OnCheck(Square f, Square t) override { Outer().OnCheck(f, t); }
  void OnMate(Square f, Square t) override;
  void OnStaleMate(Square f, Square t) override { Outer().OnStaleMate(f, t); }
  void OnNoMatingMaterial() override { Outer().OnNoMatingMaterial(); }
  void OnThreefoldPosition() override { Outer().OnThreefoldPosition(); }
  void OnDraw() override;
  void GameEnded(const rules::GameResult& result) override { Outer().GameEnded(result); }
  void OnPaint() override { Outer().OnPaint(); }

  rules::ChessGame& game_;
  rules::GameObserver* outer_;
  rules::GameObserver silent_;
  EngineStop* stop_;
  // A fresh game's engine counts as halted until the first move made by a person.
  bool engineHalted_ = true;
  bool gameEndReported_ = false;
};

}  // namespace kalvoran::protocol

/*
 * Stands between the game and its callers: setters and navigation halt the engine before they
 * touch the position. ExecuteMove and PlayMove do not halt, because the engine's own answers come
 * through them. As the game's observer, the control notes a mate or draw and passes it to the
 * outer observer.
 */
#include "board/protocol/GameControl.h"

namespace kalvoran::protocol {

GameControl::GameControl(rules::ChessGame& game, rules::GameObserver* outer, EngineStop* stop)
    : game_(game), outer_(outer), stop_(stop) {
  game_.SetObserver(this);
}

GameControl::~GameControl() { game_.SetObserver(nullptr); }

void GameControl::StopEngineThread() {
  if (stop_) stop_->StopEngineThread();
}

void GameControl::HaltEngine() {
  // The engine side decides whether it can wait: always, except inside the engine's own
  // report of a move, where waiting for the engine could never end.
  StopEngineThread();
  engineHalted_ = true;
}

void GameControl::SetPosition(std::string_view text) {
  HaltEngine();
  game_.SetPosition(text);
}

void GameControl::SetWhiteToMove(bool value) {
  HaltEngine();
  game_.SetWhiteToMove(value);
}

void GameControl::SetEnPassant(Square value) {
  // Checked before the halt, so a square that cannot be used leaves a running search alone.
  if (!rules::ChessGame::IsEnPassantSquare(value)) return;
  HaltEngine();
  game_.SetEnPassant(value);
}

void GameControl::ResetGame() {
  HaltEngine();
  game_.ResetGame();
}

void GameControl::NewGame() {
  HaltEngine();
  game_.NewGame();
}

bool GameControl::GoToMove(int n, bool whiteToMove) {
  HaltEngine();
  return game_.GoToMove(n, whiteToMove);
}

bool GameControl::StepBack() {
  HaltEngine();
  return game_.StepBack();
}

bool GameControl::StepForward() {
  HaltEngine();
  return game_.StepForward();
}

bool GameControl::ExecuteMove(Square from, Square to) {
  gameEndReported_ = false;
  if (!onMovePlayed) return game_.ExecuteMove(from, to);
  // The handler gets the position before the move, so it is copied now; without a handler no copy
  // is made.
  const rules::ChessGame before = game_;
  if (!game_.ExecuteMove(from, to)) return false;
  const char moved = before.PieceAt(from);
  // The piece is read from the board after the move, so it is the one the game really placed: a
  // 'Q' is reported as 'q'.
  const bool promoted =
      (moved == 'P' || moved == 'p') && (rules::RankOfSquare(to) == 8 || rules::RankOfSquare(to) == 1);
  onMovePlayed(before, {from, to, promoted ? rules::ToLowerAscii(game_.PieceAt(to)) : '\0'});
  return true;
}

bool GameControl::PlayMove(const rules::Move& move) {
  if (move.promotion == '\0') return ExecuteMove(move.from, move.to);
  // The game's standing promotion choice is replaced for this one move and restored even when the
  // move is refused.
  const char choice = game_.PromotionPiece();
  game_.SetPromotionPiece(move.promotion);
  const bool executed = ExecuteMove(move.from, move.to);
  game_.SetPromotionPiece(choice);
  return executed;
}

void GameControl::OnMate(Square from, Square to) {
  gameEndReported_ = true;
  Outer().OnMate(from, to);
}

void GameControl::OnDraw() {
  gameEndReported_ = true;
  Outer().OnDraw();
}

}  // namespace kalvoran::protocol

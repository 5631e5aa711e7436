// TChessBrd: a game from a file or the clipboard becomes the board's game.
#include "board/ChessBrd.h"

bool TChessBrd::LoadGame(const kalvoran::notation::FenPosition& start,
                         const std::vector<kalvoran::notation::Move>& moves) {
  namespace notation = kalvoran::notation;
  // A separate game first: the board changes only when every move is accepted.
  kalvoran::rules::ChessGame trial;
  notation::SetUpGame(trial, start);
  for (const notation::Move& move : moves)
    if (!notation::PlayMove(trial, move)) return false;

  // Halted before loading begins: an engine move handled while the halt waits is no part of it.
  control_.HaltEngine();
  loadingGame_ = true;
  control_.NewGame();
  control_.SetPosition(start.placement);
  control_.SetWhiteToMove(start.whiteToMove);
  game_.SetCastlingAllowed(start.castling);
  control_.SetEnPassant(kalvoran::rules::SquareFromIndex(start.enPassant));
  // Each move names its piece; the choice of the next move played by hand stays as it was.
  for (const notation::Move& move : moves) control_.PlayMove({move.from, move.to, move.promotion});
  loadingGame_ = false;
  PositionChanged();
  return true;
}

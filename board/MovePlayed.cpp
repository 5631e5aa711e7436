/*
 * Builds the record of a played move: piece, mover and capture are read from the game before it,
 * check and mate from the game after it.
 */
#include "board/MovePlayed.h"

#include "board/notation/San.h"

namespace kalvoran::board {

MovePlayed DescribeMove(const rules::ChessGame& before, const rules::ChessGame& after, const rules::Move& move) {
  MovePlayed played;
  played.move = move;
  played.piece = before.PieceAt(move.from);
  played.white = before.WhiteToMove();
  const bool pawn = played.piece == 'P' || played.piece == 'p';
  played.captured = before.PieceAt(move.to);
  // The target is empty here, so the pawn taken is filled in by the mover's colour below.
  played.enPassant = pawn && played.captured == ' ' && move.to == before.EnPassant();
  if (played.enPassant) played.captured = played.white ? 'p' : 'P';
  // A king from e1 to g1 steps 2 files, to c1 -2; a plain king step is at most 1.
  const int fileStep = rules::FileOfSquare(move.to) - rules::FileOfSquare(move.from);
  played.castling = (played.piece == 'K' || played.piece == 'k') && (fileStep == 2 || fileStep == -2);
  // The game after the move: its side to move is the one that may be in check.
  played.check = after.WhiteToMove() ? after.WhiteKingAttackedAfter(move.to, move.to)
                                     : after.BlackKingAttackedAfter(move.to, move.to);
  // No legal move without check is stalemate, not mate.
  played.mate = played.check && !after.HasLegalMove();
  played.san = notation::WriteSan(before, {move.from, move.to, move.promotion});
  return played;
}

}  // namespace kalvoran::board

#pragma once
// Pieces in danger: the pieces of the side to move that the opponent can take with gain.
//
// "With gain" means: the opponent has a legal capture of the piece (as if it were the
// opponent's turn) by a piece worth less than it, or any capture after which the side to move
// has no legal move back onto that square (the piece is undefended). Values: pawn 1, knight
// and bishop 3, rook 5, queen 9. Kings are never listed (a check is said otherwise), and a
// pawn taken en passant is left out.

#include <vector>

#include "board/rules/ChessGame.h"

namespace kalvoran::rules {

// A piece's worth for this judgement; a king counts more than anything it could win.
int PieceWorth(char letter);

// The squares of the threatened pieces, in Square order.
std::vector<Square> ThreatenedPieces(const ChessGame& game);

}  // namespace kalvoran::rules

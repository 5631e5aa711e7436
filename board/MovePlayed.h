#pragma once
// A move as its listeners (the move list, autosave, announcements) want it: as data, told
// after every executed move, whoever made it.

#include <string>

#include "board/rules/ChessGame.h"
#include "board/rules/Move.h"

namespace kalvoran::board {

struct MovePlayed {
  rules::Move move;        // promotion: the piece the pawn became, lower case; '\0' for none
  char piece = ' ';        // the letter that moved, as it stood on the from-square
  char captured = ' ';     // the letter taken (the pawn taken en passant too); ' ' for none
  bool check = false;      // the side now to move is in check
  bool mate = false;       // … and has no legal reply
  bool castling = false;   // a king's move of two squares
  std::string san;         // the move in standard notation, as PGN writes it
  bool white = true;       // White made the move
  bool enPassant = false;  // the pawn taken was taken en passant
};

// The data of `move`, played from `before` and leading to `after`.
MovePlayed DescribeMove(const rules::ChessGame& before, const rules::ChessGame& after, const rules::Move& move);

}  // namespace kalvoran::board

#pragma once
// What legal, play, fen and pgn write share: the position argument, the board set up from it
// (never shown, no engine start, no slides), and the move and navigation tokens run on it.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/notation/Fen.h"
#include "tools/Commands.h"

namespace kalvoran::tool {

// A one-line message on err; returns the exit status for bad arguments.
int Fail(std::ostream& err, const std::string& message);

// Takes the optional position argument off the front of args (the start position without one);
// nullopt after a message on err when it is no position.
std::optional<notation::FenPosition> TakePosition(Args& args, std::ostream& err);

std::unique_ptr<TChessBrd> MakeBoard(const notation::FenPosition& position);

struct Token {
  enum Kind { Move, Back, Forward, GoTo } kind = Move;
  rules::Square from = rules::Square::None, to = rules::Square::None;
  char promotion = '\0';  // what the promotion handler answers for this move
  int moveNumber = 0;
  bool white = true;
};

// The tokens of args; nullopt after a message on err for the first one that is no token.
std::optional<std::vector<Token>> ParseTokens(const Args& args, std::ostream& err);

// Runs one token on the board; false when the board refused it. The board's OnPromotion
// handler must answer with the token's letter: `promotionAnswer` is set to it first.
bool RunToken(TChessBrd& board, const Token& token, char& promotionAnswer);

}  // namespace kalvoran::tool

#pragma once
// What legal, play, fen and pgn write share: the position argument, the game set up from it
// as the board sets itself up, and the move and navigation tokens run on that game with a
// handler on every event.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/notation/Fen.h"
#include "board/rules/ChessGame.h"
#include "tools/Commands.h"
#include "tools/EventLine.h"

namespace kalvoran::tool {

// A one-line message on err; returns the exit status for bad arguments.
int Fail(std::ostream& err, const std::string& message);

// Takes the optional position argument off the front of args (the start position without one);
// nullopt after a message on err when it is no position.
std::optional<notation::FenPosition> TakePosition(Args& args, std::ostream& err);

struct Token {
  enum Kind { Move, Back, Forward, GoTo } kind = Move;
  rules::Square from = rules::Square::None, to = rules::Square::None;
  char promotion = '\0';  // what the promotion handler answers for this move
  int moveNumber = 0;
  bool white = true;
};

// The tokens of args; nullopt after a message on err for the first one that is no token.
std::optional<std::vector<Token>> ParseTokens(const Args& args, std::ostream& err);

// A game set up from a position (ResetGame, then placement, side to move, castling rights and
// en-passant square) whose events are written into one line per token.
class GameSession {
 public:
  explicit GameSession(const notation::FenPosition& position);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Runs one token; false when the game refused it. The promotion handler answers with the
  // token's letter.
  bool Run(const Token& token);
  // The events the last token raised, each after a space.
  const std::string& Events() const { return events_.text; }
  const rules::ChessGame& Game() const { return game_; }

 private:
  EventLine events_;
  rules::ChessGame game_{&events_};
};

// The game after the position and tokens of args; null after a message on err.
std::unique_ptr<GameSession> PlayedGame(const Args& arguments, std::ostream& err);

}  // namespace kalvoran::tool

#pragma once
// A player of one side, as the game control sees it: asked for a move in a position (with the
// game so far), it answers later on the main thread, or is told to stop first. The built-in
// engine thread, the custom move source and any engine of the window's choosing are players;
// a person answers through the board's input (PlayHumanMove), which halts every player first.

#include <functional>

#include "board/rules/ChessGame.h"
#include "board/rules/Move.h"

namespace kalvoran::protocol {

// What became of an answer.
enum class AnswerOutcome {
  Played,   // the game executed the move
  Refused,  // the move is not legal here; nothing changed
  Dropped,  // the question was withdrawn (a halt, a new game, navigation) before the answer came
};

class Player {
 public:
  using Answer = std::function<AnswerOutcome(const rules::Move& move)>;

  virtual ~Player() = default;

  // A move is wanted in `game`, which stays valid until the answer or the next Stop. The player
  // answers at most once, on the main thread, possibly from inside this call.
  virtual void Ask(const rules::ChessGame& game, Answer answer) = 0;
  // Withdraws the question. When Stop returns, the player thinks no more and its answer, should
  // one still come, is dropped.
  virtual void Stop() = 0;
  virtual bool Thinking() const { return false; }
};

}  // namespace kalvoran::protocol

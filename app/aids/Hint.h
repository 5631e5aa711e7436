#pragma once
// A hint in two steps. The first press of "Tipp" asks the engine (HintSearch) and, once it
// answers, names the piece it would move; the next press names its target too. The hint never
// touches the game; it is dropped when the position changes.

#include <QString>
#include <functional>

#include "app/aids/HintSearch.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {

// "Tipp: Springer g1", and with the target "Tipp: Springer g1 nach f3" (to: None leaves it out).
QString HintText(char piece, rules::Square from, rules::Square to);

class Hint {
 public:
  // What a step shows: the squares to mark (to: None at the first step) and the status text.
  using Show = std::function<void(rules::Square from, rules::Square to, const QString& text)>;
  explicit Hint(Show show) : show_(std::move(show)) {}

  // A press of "Tipp" in the position `game` shows, the engine searching `depth` plies.
  void Press(const rules::ChessGame& game, int depth);
  // The position changed: the hint and a search for it are dropped; nothing is shown.
  void Drop();
  // 0: nothing shown, 1: the piece, 2: the piece and its target.
  int Step() const { return move_.from == rules::Square::None ? 0 : step_; }
  bool Searching() const { return search_.Running(); }

 private:
  void ShowStep();

  Show show_;
  HintSearch search_;
  rules::Move move_;
  char piece_ = ' ';
  int step_ = 0;  // the presses so far, at most 2
};

}  // namespace kalvoran::app

#pragma once
// The custom move source as a player: a handler fills in a pair of squares when asked, and a
// move the game refuses is reported as given. It answers from inside Ask.

#include <functional>

#include "board/protocol/Player.h"

namespace kalvoran::protocol {

class CustomEnginePlayer : public Player {
 public:
  using Calculate = std::function<void(rules::Square& from, rules::Square& to)>;
  using Failed = std::function<void(rules::Square from, rules::Square to)>;

  // The handlers are read at every question, so they can be assigned and cleared at any time.
  CustomEnginePlayer(const Calculate& calculate, const Failed& failed) : calculate_(calculate), failed_(failed) {}

  // Nothing is asked without a handler, and nothing while an earlier question is still being
  // answered (a handler that shows a dialog lets messages in, and with them the next trigger).
  void Ask(const rules::ChessGame& game, Answer answer) override;
  void Stop() override {}

  bool CanAnswer() const { return static_cast<bool>(calculate_) && !asking_; }

 private:
  const Calculate& calculate_;
  const Failed& failed_;
  bool asking_ = false;
};

}  // namespace kalvoran::protocol

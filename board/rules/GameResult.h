#pragma once
// How a game stands after the move that reached its position: still running, won by one side,
// or drawn, and every reason that holds. The program's rules can see several reasons at once
// (a mate given with too little material left on the board, a stalemate that is also a bare
// ending), so the reasons are a set.

#include <cassert>
#include <cstdint>

namespace kalvoran::rules {

enum class GameOutcome : std::uint8_t { None, WhiteWins, BlackWins, Drawn };

enum class EndReason : std::uint8_t {
  Mate = 1,
  Stalemate = 2,
  InsufficientMaterial = 4,
  ThreefoldRepetition = 8,  // the program's rule: the third time a placement is reached
};

class GameResult {
 public:
  GameOutcome Outcome() const { return outcome_; }
  bool IsOver() const { return outcome_ != GameOutcome::None; }
  bool Has(EndReason reason) const { return (reasons_ & static_cast<std::uint8_t>(reason)) != 0; }
  // Stalemate, too little material or repetition: the program reports a draw, after a mate too.
  bool HasDrawReason() const { return (reasons_ & ~static_cast<std::uint8_t>(EndReason::Mate)) != 0; }

  // A mate decides the game for the side that gave it, whatever draw reasons hold as well.
  void AddMate(bool whiteWins) {
    reasons_ |= static_cast<std::uint8_t>(EndReason::Mate);
    outcome_ = whiteWins ? GameOutcome::WhiteWins : GameOutcome::BlackWins;
  }
  void AddDraw(EndReason reason) {
    assert(reason != EndReason::Mate);
    reasons_ |= static_cast<std::uint8_t>(reason);
    if (outcome_ == GameOutcome::None) outcome_ = GameOutcome::Drawn;
  }

  bool operator==(const GameResult&) const = default;

 private:
  GameOutcome outcome_ = GameOutcome::None;
  std::uint8_t reasons_ = 0;
};

}  // namespace kalvoran::rules

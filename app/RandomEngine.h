#pragma once
// The random move source that the window can plug in as the board's custom engine: it picks
// one of the position's legal moves at random.

#include <cstdint>
#include <random>
#include <vector>

#include "board/rules/Move.h"

namespace kalvoran::app {

class RandomEngine {
 public:
  explicit RandomEngine(std::uint32_t seed = std::random_device{}()) : random_(seed) {}

  // Leaves a legal pair in from/to, keeping the pair passed in when it is legal; every legal
  // pair is equally likely, whatever a pawn may become. When no move is legal (mate, stalemate,
  // a repetition that refuses every move) it answers None, None.
  void CalculateMove(const std::vector<kalvoran::rules::Move>& legalMoves, kalvoran::rules::Square& from,
                     kalvoran::rules::Square& to);

 private:
  std::mt19937 random_;
};

}  // namespace kalvoran::app

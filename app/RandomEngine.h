#pragma once
// The random move source that the window can plug in as the board's custom engine: it
// draws square pairs at random until the legality test accepts one.

#include <functional>
#include <random>

#include "board/rules/Square.h"

namespace kalvoran::app {

class RandomEngine {
 public:
  using LegalityTest = std::function<bool(kalvoran::rules::Square from, kalvoran::rules::Square to)>;
  explicit RandomEngine(std::uint32_t seed = std::random_device{}()) : random_(seed) {}

  // Leaves a legal pair in from/to, testing the pair passed in first. When no pair is legal
  // (mate, stalemate, a repetition that refuses every move) it answers None, None.
  void CalculateMove(const LegalityTest& isLegal, kalvoran::rules::Square& from, kalvoran::rules::Square& to);

 private:
  std::mt19937 random_;
};

}  // namespace kalvoran::app

/*
 * Reduces the legal moves to from/to pairs, keeps the caller's pair if it is among them, and
 * otherwise draws one from the generator, whose state carries over between calls.
 */
#include "app/RandomEngine.h"

#include <algorithm>

namespace kalvoran::app {

using kalvoran::rules::Move;
using kalvoran::rules::Square;

void RandomEngine::CalculateMove(const std::vector<Move>& legalMoves, Square& from, Square& to) {
  // A promotion is listed once per piece; the pair counts once.
  std::vector<Move> pairs;
  for (const Move& move : legalMoves) {
    const Move pair{move.from, move.to};
    // Only neighbours are compared, so this relies on the promotions of one pair being listed
    // together.
    if (pairs.empty() || pairs.back() != pair) pairs.push_back(pair);
  }
  if (std::find(pairs.begin(), pairs.end(), Move{from, to}) != pairs.end()) return;
  if (pairs.empty()) {
    from = to = Square::None;
    return;
  }
  const Move& chosen = pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(random_)];
  from = chosen.from;
  to = chosen.to;
}

}  // namespace kalvoran::app

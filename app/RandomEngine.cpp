#include "app/RandomEngine.h"

namespace kalvoran::app {

using kalvoran::rules::Square;

void RandomEngine::CalculateMove(const LegalityTest& isLegal, Square& from, Square& to) {
  if (isLegal(from, to)) return;
  bool anyLegal = false;
  for (int f = 1; f <= 64 && !anyLegal; ++f)
    for (int t = 1; t <= 64 && !anyLegal; ++t) anyLegal = isLegal(static_cast<Square>(f), static_cast<Square>(t));
  if (!anyLegal) {
    from = to = Square::None;
    return;
  }
  std::uniform_int_distribution<int> square(0, 64);  // None included; it is never legal
  do {
    from = static_cast<Square>(square(random_));
    to = static_cast<Square>(square(random_));
  } while (!isLegal(from, to));
}

}  // namespace kalvoran::app

/*
 * Checks a FEN position in order, returning the first problem found, and corrects its castling
 * rights only once every check has passed. A refused position is therefore left unchanged.
 */
#include "app/PositionCheck.h"

#include <algorithm>
#include <cstdint>

#include "board/rules/Castling.h"

namespace kalvoran::app {

namespace {
using kalvoran::rules::PlacementIndex;
using kalvoran::rules::SquareAt;

bool PawnOnRank(const std::string& placement, int rank) {
  for (int file = 1; file <= 8; ++file) {
    const char letter = placement[PlacementIndex(SquareAt(file, rank))];
    if (letter == 'P' || letter == 'p') return true;
  }
  return false;
}
}  // namespace

QString PositionProblem(kalvoran::notation::FenPosition& position) {
  const std::string& placement = position.placement;
  // Must come first: PawnOnRank() and the castling loop index the string without a bounds check.
  if (placement.size() != 64) return "Das Brett hat nicht 64 Felder.";
  if (std::count(placement.begin(), placement.end(), 'K') != 1 ||
      std::count(placement.begin(), placement.end(), 'k') != 1)
    return "Jede Seite braucht genau einen König.";
  if (PawnOnRank(placement, 8) || PawnOnRank(placement, 1))
    return "Auf der ersten und der letzten Reihe darf kein Bauer stehen.";
  // A right survives only if both its king and its rook stand on their starting squares; otherwise
  // just its bit is cleared, leaving the others.
  for (const kalvoran::rules::Castling& castling : kalvoran::rules::kCastlings)
    if (placement[PlacementIndex(castling.kingFrom)] != castling.king ||
        placement[PlacementIndex(castling.rookFrom)] != castling.rook)
      position.castling = static_cast<std::uint8_t>(position.castling & ~castling.right);
  return {};
}

}  // namespace kalvoran::app

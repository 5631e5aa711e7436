#include "app/PositionCheck.h"

#include <algorithm>
#include <cstdint>

namespace kalvoran::app {

namespace {
// Placement indexes, a8 = 0 … h1 = 63.
constexpr int kA8 = 0, kE8 = 4, kH8 = 7, kA1 = 56, kE1 = 60, kH1 = 63;

struct CastlingRight {
  std::uint8_t bit;
  int king;
  int rook;
  char kingLetter;
  char rookLetter;
};
constexpr CastlingRight kRights[] = {
    {1, kE1, kH1, 'K', 'R'}, {2, kE1, kA1, 'K', 'R'}, {4, kE8, kH8, 'k', 'r'}, {8, kE8, kA8, 'k', 'r'}};
}  // namespace

QString PositionProblem(kalvoran::notation::FenPosition& position) {
  const std::string& placement = position.placement;
  if (placement.size() != 64) return "Das Brett hat nicht 64 Felder.";
  if (std::count(placement.begin(), placement.end(), 'K') != 1 ||
      std::count(placement.begin(), placement.end(), 'k') != 1)
    return "Jede Seite braucht genau einen König.";
  const auto pawnOnEdge = [&](int first) {
    for (int i = first; i < first + 8; ++i)
      if (placement[static_cast<std::size_t>(i)] == 'P' || placement[static_cast<std::size_t>(i)] == 'p') return true;
    return false;
  };
  if (pawnOnEdge(kA8) || pawnOnEdge(kA1)) return "Auf der ersten und der letzten Reihe darf kein Bauer stehen.";
  for (const CastlingRight& right : kRights)
    if (placement[static_cast<std::size_t>(right.king)] != right.kingLetter ||
        placement[static_cast<std::size_t>(right.rook)] != right.rookLetter)
      position.castling = static_cast<std::uint8_t>(position.castling & ~right.bit);
  return {};
}

}  // namespace kalvoran::app

#pragma once
// The geometry of castling, written once: which king and rook move where, which squares must be
// empty and which the king must cross unattacked, and the right each castling needs.

#include <array>

#include "board/rules/Square.h"

namespace kalvoran::rules {

struct Castling {
  CastleSet right;
  char king, rook;
  Square kingFrom, kingTo;
  Square rookFrom, rookTo;
  std::array<Square, 3> mustBeEmpty;  // between king and rook; None pads the king's side
  std::array<Square, 3> notAttacked;  // the king's start, the square it crosses, its target
};

// One castling, from the side and the wing: the king goes two files towards the rook, the rook
// lands on the square the king crossed.
constexpr Castling MakeCastling(bool white, bool kingSide) {
  const int rank = white ? 1 : 8;
  const auto at = [rank](int file) { return SquareAt(file, rank); };
  const CastleSet right = white ? (kingSide ? CanStillCastle::WhiteKingSide : CanStillCastle::WhiteQueenSide)
                                : (kingSide ? CanStillCastle::BlackKingSide : CanStillCastle::BlackQueenSide);
  const int kingTo = kingSide ? 7 : 3, crossed = kingSide ? 6 : 4;
  const std::array<Square, 3> between =
      kingSide ? std::array<Square, 3>{at(6), at(7), Square::None} : std::array<Square, 3>{at(2), at(3), at(4)};
  return {.right = right,
          .king = white ? 'K' : 'k',
          .rook = white ? 'R' : 'r',
          .kingFrom = at(5),
          .kingTo = at(kingTo),
          .rookFrom = at(kingSide ? 8 : 1),
          .rookTo = at(crossed),
          .mustBeEmpty = between,
          .notAttacked = {at(5), at(crossed), at(kingTo)}};
}

inline constexpr std::array<Castling, 4> kCastlings = {MakeCastling(true, true), MakeCastling(true, false),
                                                       MakeCastling(false, true), MakeCastling(false, false)};

// The castling whose king goes from `from` to `to`; nullptr for any other pair of squares.
constexpr const Castling* CastlingFor(Square from, Square to) {
  for (const Castling& c : kCastlings)
    if (c.kingFrom == from && c.kingTo == to) return &c;
  return nullptr;
}

// The rights lost by a move from `from` to `to`: the king's square loses both of its side, a
// rook's corner its own, whether a piece leaves the corner or is taken on it.
constexpr CastleSet RightsLostBy(Square from, Square to) {
  CastleSet lost = 0;
  for (const Castling& c : kCastlings)
    if (c.kingFrom == from || c.rookFrom == from || c.rookFrom == to) lost |= c.right;
  return lost;
}

// The rights whose king and rook stand on their starting squares: no other right can be true.
// `letterOn(square)` gives the letter on a square.
template <class LetterOn>
constexpr CastleSet RightsStanding(CastleSet rights, const LetterOn& letterOn) {
  for (const Castling& c : kCastlings)
    if (letterOn(c.kingFrom) != c.king || letterOn(c.rookFrom) != c.rook)
      rights = static_cast<CastleSet>(rights & ~c.right);
  return rights;
}

}  // namespace kalvoran::rules

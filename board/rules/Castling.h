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

inline constexpr std::array<Castling, 4> kCastlings = {{
    {CanStillCastle::WhiteKingSide,
     'K',
     'R',
     Square::E1,
     Square::G1,
     Square::H1,
     Square::F1,
     {Square::F1, Square::G1, Square::None},
     {Square::E1, Square::F1, Square::G1}},
    {CanStillCastle::WhiteQueenSide,
     'K',
     'R',
     Square::E1,
     Square::C1,
     Square::A1,
     Square::D1,
     {Square::B1, Square::C1, Square::D1},
     {Square::E1, Square::D1, Square::C1}},
    {CanStillCastle::BlackKingSide,
     'k',
     'r',
     Square::E8,
     Square::G8,
     Square::H8,
     Square::F8,
     {Square::F8, Square::G8, Square::None},
     {Square::E8, Square::F8, Square::G8}},
    {CanStillCastle::BlackQueenSide,
     'k',
     'r',
     Square::E8,
     Square::C8,
     Square::A8,
     Square::D8,
     {Square::B8, Square::C8, Square::D8},
     {Square::E8, Square::D8, Square::C8}},
}};

// The castling whose king goes from `from` to `to`; nullptr for any other pair of squares.
constexpr const Castling* CastlingFor(Square from, Square to) {
  for (const Castling& c : kCastlings)
    if (c.kingFrom == from && c.kingTo == to) return &c;
  return nullptr;
}

// The rights lost when a piece leaves `from`: the king's square loses both of its side, a
// rook's corner its own. A capture on a corner removes nothing.
constexpr CastleSet RightsLostFrom(Square from) {
  CastleSet lost = 0;
  for (const Castling& c : kCastlings)
    if (c.kingFrom == from || c.rookFrom == from) lost |= c.right;
  return lost;
}

}  // namespace kalvoran::rules

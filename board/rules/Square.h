#pragma once
// Squares, piece letters and the small arithmetic every part of the board uses.
// Numbering: a8 = 1 … h8 = 8, a7 = 9 … h1 = 64, None = 0, i.e. (8 − rank) × 8 + file.
// A placement (the 64 letters of a position, FEN's ranks) lists the same squares from 0: the
// conversion between the two is PlacementIndex / SquareAtPlacementIndex, nowhere else.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvoran::rules {

enum class Square : std::uint8_t {
  None = 0,
  A8 = 1,
  B8,
  C8,
  D8,
  E8,
  F8,
  G8,
  H8,
  A7,
  B7,
  C7,
  D7,
  E7,
  F7,
  G7,
  H7,
  A6,
  B6,
  C6,
  D6,
  E6,
  F6,
  G6,
  H6,
  A5,
  B5,
  C5,
  D5,
  E5,
  F5,
  G5,
  H5,
  A4,
  B4,
  C4,
  D4,
  E4,
  F4,
  G4,
  H4,
  A3,
  B3,
  C3,
  D3,
  E3,
  F3,
  G3,
  H3,
  A2,
  B2,
  C2,
  D2,
  E2,
  F2,
  G2,
  H2,
  A1,
  B1,
  C1,
  D1,
  E1,
  F1,
  G1,
  H1,
};

// Castling rights, one bit each, stored together as a CastleSet byte.
using CastleSet = std::uint8_t;
namespace CanStillCastle {
constexpr CastleSet WhiteKingSide = 1;
constexpr CastleSet WhiteQueenSide = 2;
constexpr CastleSet BlackKingSide = 4;
constexpr CastleSet BlackQueenSide = 8;
constexpr CastleSet All = 15;
}  // namespace CanStillCastle

// The characters a square may hold, the space (empty) first.
inline constexpr char kPieceLetters[] = " PNBRQKpnbrqk";

constexpr int SquareIndex(Square s) { return static_cast<int>(s); }
constexpr Square SquareFromIndex(int index) {
  return index >= 1 && index <= 64 ? static_cast<Square>(index) : Square::None;
}
constexpr bool IsOnBoard(Square s) { return SquareIndex(s) >= 1 && SquareIndex(s) <= 64; }

// Where a square's letter stands in a placement: 0 for a8 … 63 for h1; 64 (one past the last
// letter) for None and any value off the board.
constexpr std::size_t PlacementIndex(Square s) {
  return IsOnBoard(s) ? static_cast<std::size_t>(SquareIndex(s) - 1) : 64;
}
// The square whose letter stands at `index` of a placement; None from 64 on.
constexpr Square SquareAtPlacementIndex(std::size_t index) {
  return index < 64 ? static_cast<Square>(index + 1) : Square::None;
}

// 1…8 for files a…h; 0 for None and any value off the board.
constexpr int FileOfSquare(Square s) { return IsOnBoard(s) ? (SquareIndex(s) - 1) % 8 + 1 : 0; }
// 1…8 for ranks; 0 (no rank) for None and any value off the board.
constexpr int RankOfSquare(Square s) { return IsOnBoard(s) ? 8 - (SquareIndex(s) - 1) / 8 : 0; }

constexpr Square SquareAt(int file, int rank) {
  if (file < 1 || file > 8 || rank < 1 || rank > 8) return Square::None;
  return static_cast<Square>((8 - rank) * 8 + file);
}

// Colour of a letter: 1 white ("B"…"R"), 0 black ("b"…"r"), −1 no piece.
constexpr int LetterColor(char c) {
  if (c >= 'B' && c <= 'R') return 1;
  if (c >= 'b' && c <= 'r') return 0;
  return -1;
}

constexpr bool IsPieceLetter(char c) {
  for (const char* p = kPieceLetters; *p != '\0'; ++p)
    if (*p == c) return true;
  return false;
}

constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// "e2" (lower case) or "E2" (upper case, as in the move list); "-" for None.
std::string SquareName(Square s, bool upperCase = false);
// Parses "e2"/"E2"; None for anything else.
Square ParseSquare(const std::string& text);

}  // namespace kalvoran::rules

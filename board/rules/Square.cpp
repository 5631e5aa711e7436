/*
 * Converts squares to two-character names and back; a value that cannot be converted gives "-" or
 * None instead of an error.
 */
#include "board/rules/Square.h"

namespace kalvoran::rules {

std::string SquareName(Square s, bool upperCase) {
  if (!IsOnBoard(s)) return "-";
  std::string name;
  name += static_cast<char>((upperCase ? 'A' : 'a') + FileOfSquare(s) - 1);
  name += static_cast<char>('0' + RankOfSquare(s));
  return name;
}

Square ParseSquare(const std::string& text) {
  if (text.size() != 2) return Square::None;
  const char file = ToLowerAscii(text[0]);
  const char rank = text[1];
  if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return Square::None;
  // "e2" becomes file 5 and rank 2, square 53.
  return SquareAt(file - 'a' + 1, rank - '0');
}

}  // namespace kalvoran::rules

/*
 * Turns squares and packed moves into coordinate text: MoveText joins two SquareText results, then
 * appends a letter for a promotion.
 */
#include "engine/MoveText.h"

namespace kalvoran::engine {

// Row 0 is rank 8: 52 has column 4, row 6, hence "e2".
std::string SquareText(int square) {
  if (square < 0 || square > 63) return "-";
  return {static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

std::string MoveText(EngineMove move) {
  std::string text = SquareText(MoveFrom(move)) + SquareText(MoveTo(move));
  switch (MovePromotionKind(move)) {
    case Knight: text += 'n'; break;
    case Bishop: text += 'b'; break;
    case Rook: text += 'r'; break;
    case Queen: text += 'q'; break;
    default: break;
  }
  return text;
}

}  // namespace kalvoran::engine

/*
 * Judges the pieces of the side to move by trying the opponent's legal captures on copies of the
 * game.
 */
#include "board/rules/Threats.h"

#include <cctype>

namespace kalvoran::rules {

int PieceWorth(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'p': return 1;
    case 'n':
    case 'b': return 3;
    case 'r': return 5;
    case 'q': return 9;
    case 'k': return 100;
    default: return 0;
  }
}

std::vector<Square> ThreatenedPieces(const ChessGame& game) {
  std::vector<Square> threatened;
  const int own = game.WhiteToMove() ? 1 : 0;
  // The opponent's captures, as if it were the opponent's turn.
  ChessGame theirs(game);
  theirs.SetWhiteToMove(!game.WhiteToMove());
  for (int n = 1; n <= 64; ++n) {
    const Square square = SquareFromIndex(n);
    const char victim = game.PieceAt(square);
    if (game.PieceColorAt(square) != own || PieceWorth(victim) >= PieceWorth('k')) continue;
    for (const Move& capture : theirs.LegalMovesTo(square)) {
      // Equal worth is not enough: a knight taking a bishop, 3 against 3, goes on to the recapture
      // test.
      bool gain = PieceWorth(theirs.PieceAt(capture.from)) < PieceWorth(victim);
      if (!gain) {
        ChessGame after(theirs);
        after.PlayQuietly(capture.from, capture.to);
        // Legal moves count, not mere attacks: a pinned defender that may not recapture protects
        // nothing.
        gain = after.LegalMovesTo(square).empty();
      }
      if (gain) {
        threatened.push_back(square);
        // One gainful capture settles it; going on could list the square twice.
        break;
      }
    }
  }
  return threatened;
}

}  // namespace kalvoran::rules

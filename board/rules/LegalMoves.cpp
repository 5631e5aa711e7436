// The legal moves of a position as a list, found piece by piece: each piece offers the squares
// its way of moving can reach, and the legality test decides which of them count.
#include <algorithm>

#include "board/rules/Castling.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Steps.h"

namespace kalvoran::rules {

namespace {

// Each function below calls `add` for squares on the board only.
template <class Add>
void ForEachStep(Square from, const int (*steps)[2], int stepCount, const Add& add) {
  for (int d = 0; d < stepCount; ++d) {
    const Square s = SquareAt(FileOfSquare(from) + steps[d][0], RankOfSquare(from) + steps[d][1]);
    if (s != Square::None) add(s);
  }
}

// Each line up to and including the first square that holds a piece.
template <class Add>
void ForEachLineSquare(const ChessGame& game, Square from, const int (*steps)[2], const Add& add) {
  for (int d = 0; d < 4; ++d) {
    for (int k = 1; k <= 7; ++k) {
      const Square s = SquareAt(FileOfSquare(from) + k * steps[d][0], RankOfSquare(from) + k * steps[d][1]);
      if (s == Square::None) break;
      add(s);
      if (game.PieceColorAt(s) >= 0) break;
    }
  }
}

// Every square the piece on `from` could move to by its way of moving, before the rules about
// occupied targets, en passant, castling and the own king apply: each square the legality test
// can accept is among them, none twice.
template <class Add>
void ForEachCandidate(const ChessGame& game, Square from, const Add& add) {
  switch (ToLowerAscii(game.PieceAt(from))) {
    case 'p': {
      // One and two squares ahead and the two squares diagonally ahead; a black pawn's ahead is
      // down the board.
      static constexpr int kPawnSteps[4][2] = {{0, 1}, {0, 2}, {-1, 1}, {1, 1}};
      const int ahead = game.PieceColorAt(from) == 1 ? 1 : -1;
      for (const auto& step : kPawnSteps) {
        const Square s = SquareAt(FileOfSquare(from) + step[0], RankOfSquare(from) + ahead * step[1]);
        if (s != Square::None) add(s);
      }
      break;
    }
    case 'n': ForEachStep(from, kKnightSteps, 8, add); break;
    case 'b': ForEachLineSquare(game, from, kDiagonalSteps, add); break;
    case 'r': ForEachLineSquare(game, from, kOrthogonalSteps, add); break;
    case 'q':
      ForEachLineSquare(game, from, kDiagonalSteps, add);
      ForEachLineSquare(game, from, kOrthogonalSteps, add);
      break;
    case 'k':
      ForEachStep(from, kKingSteps, 8, add);
      for (const Castling& castling : kCastlings)
        if (castling.kingFrom == from) add(castling.kingTo);
      break;
    default: break;
  }
}

bool IsPromotion(char moving, Square to) {
  return (moving == 'P' || moving == 'p') && (RankOfSquare(to) == 8 || RankOfSquare(to) == 1);
}

}  // namespace

int ChessGame::TargetsPassingRules(Square from, Square onlyTo, Targets& targets) const {
  int count = 0;
  ForEachCandidate(*this, from, [&](Square to) {
    if ((onlyTo == Square::None || to == onlyTo) && PassesMoveRules(from, to))
      targets[static_cast<std::size_t>(count++)] = to;
  });
  std::sort(targets.begin(), targets.begin() + count);
  return count;
}

std::vector<Move> ChessGame::LegalMovesTo(Square to) const {
  std::vector<Move> moves;
  if (repetitionEndsGame_ && IsThreefoldRepetition()) return moves;
  const int side = whiteToMove_ ? 1 : 0;
  Targets targets{};
  for (int f = 1; f <= 64; ++f) {
    const Square from = SquareFromIndex(f);
    if (PieceColorAt(from) != side) continue;
    const int count = TargetsPassingRules(from, to, targets);
    for (int i = 0; i < count; ++i) {
      const Square target = targets[static_cast<std::size_t>(i)];
      if (!IsPromotion(PieceAt(from), target)) {
        moves.push_back({from, target});
        continue;
      }
      for (const char piece : kPromotionPieces) moves.push_back({from, target, piece});
    }
  }
  return moves;
}

}  // namespace kalvoran::rules

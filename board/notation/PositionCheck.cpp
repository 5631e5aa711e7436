/*
 * Judges a position in two stages: first by counting and locating letters in the placement, then
 * by setting up a game and asking it whether a king is attacked. Between the two, castling rights
 * and the en-passant square are corrected in the position itself, so the game and the caller both
 * get the cleaned values. The first fault found is the one returned, and two switches turn it into
 * text.
 */
#include "board/notation/PositionCheck.h"

#include <algorithm>
#include <optional>

#include "board/rules/Castling.h"

namespace kalvoran::notation {

namespace {
using rules::Square;

char LetterAt(const std::string& placement, Square square) {
  // SquareIndex counts from 1, with 0 for no square, while the string counts from 0. The square
  // must be a real one and the placement full.
  return placement[static_cast<std::size_t>(rules::SquareIndex(square) - 1)];
}

bool PawnOnRank(const std::string& placement, int rank) {
  for (int file = 1; file <= 8; ++file) {
    const char letter = LetterAt(placement, rules::SquareAt(file, rank));
    if (letter == 'P' || letter == 'p') return true;
  }
  return false;
}

std::optional<PositionFault> PieceFault(const std::string& placement) {
  // The size comes first: the pawn test below indexes the placement by square and relies on all 64
  // letters.
  if (placement.size() != 64) return PositionFault::NotSixtyFourSquares;
  if (std::count(placement.begin(), placement.end(), 'K') != 1 ||
      std::count(placement.begin(), placement.end(), 'k') != 1)
    return PositionFault::NotOneKingEach;
  if (PawnOnRank(placement, 1) || PawnOnRank(placement, 8)) return PositionFault::PawnOnFirstOrLastRank;
  const auto pieces = [&](int colour) {
    return std::count_if(placement.begin(), placement.end(),
                         [colour](char c) { return rules::LetterColor(c) == colour; });
  };
  if (pieces(1) > 16 || pieces(0) > 16) return PositionFault::MoreThanSixteenPieces;
  return std::nullopt;
}

}  // namespace

// With White to move and e6 as the square, step is -1: a black pawn must stand on e5, and e6 and
// e7 must be empty. Whether a pawn could capture there is not asked. The placement must hold 64
// letters.
bool EnPassantCanBeTrue(const FenPosition& position) {
  const Square square = rules::SquareFromIndex(position.enPassant);
  const int file = rules::FileOfSquare(square);
  const int rank = rules::RankOfSquare(square);
  const int step = position.whiteToMove ? -1 : 1;  // the way the pawn went, in ranks
  // This test also keeps the squares below on the board: from rank 6 they lie on 5 and 7, from
  // rank 3 on 4 and 2.
  if (rank != (position.whiteToMove ? 6 : 3)) return false;
  const char pawn = position.whiteToMove ? 'p' : 'P';
  return LetterAt(position.placement, rules::SquareAt(file, rank + step)) == pawn &&
         LetterAt(position.placement, square) == ' ' &&
         LetterAt(position.placement, rules::SquareAt(file, rank - step)) == ' ';
}

std::variant<FenPosition, PositionFault> CheckPosition(FenPosition position) {
  if (const auto fault = PieceFault(position.placement)) return *fault;
  // Runs only once PieceFault has passed, since the lookup indexes the placement.
  position.castling =
      rules::RightsStanding(position.castling, [&](Square s) { return LetterAt(position.placement, s); });
  if (position.enPassant != 0 && !EnPassantCanBeTrue(position)) position.enPassant = 0;
  rules::ChessGame game;
  SetUpGame(game, position);
  // None for both squares asks about the position as it stands, with no move made. The side to
  // move may be in check; only the other side's check is a fault.
  if (position.whiteToMove && game.BlackKingAttackedAfter(Square::None, Square::None))
    return PositionFault::BlackInCheckWithWhiteToMove;
  if (!position.whiteToMove && game.WhiteKingAttackedAfter(Square::None, Square::None))
    return PositionFault::WhiteInCheckWithBlackToMove;
  return position;
}

std::string GermanText(PositionFault fault) {
  switch (fault) {
    case PositionFault::NotSixtyFourSquares:
      return "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern.";
    case PositionFault::NotOneKingEach: return "Jede Seite braucht genau einen König.";
    case PositionFault::PawnOnFirstOrLastRank: return "Auf der ersten und der letzten Reihe darf kein Bauer stehen.";
    case PositionFault::MoreThanSixteenPieces: return "Eine Seite hat mehr als 16 Figuren.";
    case PositionFault::BlackInCheckWithWhiteToMove:
      return "Der schwarze König steht im Schach, obwohl Weiß am Zug ist.";
    case PositionFault::WhiteInCheckWithBlackToMove:
      return "Der weiße König steht im Schach, obwohl Schwarz am Zug ist.";
  }
  // Reached only by a value without a case above; a new fault needs its text here and in ToolText,
  // or it shows as empty.
  return {};
}

std::string ToolText(PositionFault fault) {
  switch (fault) {
    case PositionFault::NotSixtyFourSquares: return "not 64 squares";
    case PositionFault::NotOneKingEach: return "not one king each";
    case PositionFault::PawnOnFirstOrLastRank: return "pawn on the first or last rank";
    case PositionFault::MoreThanSixteenPieces: return "more than 16 pieces a side";
    case PositionFault::BlackInCheckWithWhiteToMove: return "black in check with white to move";
    case PositionFault::WhiteInCheckWithBlackToMove: return "white in check with black to move";
  }
  return {};
}

}  // namespace kalvoran::notation

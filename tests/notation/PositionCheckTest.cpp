/*
 * Checks how CheckPosition judges a parsed position: it returns either a PositionFault or the
 * position with untenable castling rights and en passant squares removed. Parsed turns FEN text
 * into a FenPosition, and FaultOf and Cleaned each pass that on to CheckPosition and take out one
 * of the two possible answers. The tables then compare faults, remaining rights and remaining en
 * passant squares, and the last test compares the two wordings of each listed fault.
 */
#include <gtest/gtest.h>

#include "board/notation/PositionCheck.h"

namespace kalvoran::notation {
namespace {

using rules::CanStillCastle::BlackKingSide;
using rules::CanStillCastle::BlackQueenSide;
using rules::CanStillCastle::WhiteKingSide;
using rules::CanStillCastle::WhiteQueenSide;

// Text that does not parse is reported as a failure and an empty FenPosition is returned, so the
// calling test runs on. ASSERT cannot be used here, since it needs a function that returns
// nothing.
FenPosition Parsed(const std::string& fen) {
  std::string error;
  const auto position = ParseFen(fen, error);
  EXPECT_TRUE(position) << fen << ": " << error;
  return position.value_or(FenPosition{});
}

// No value means that the position was accepted.
std::optional<PositionFault> FaultOf(const std::string& fen) {
  const auto checked = CheckPosition(Parsed(fen));
  if (const auto* fault = std::get_if<PositionFault>(&checked)) return *fault;
  return std::nullopt;
}

// Returns the position as CheckPosition hands it back, not as it was parsed. A refused position
// fails the test and gives a default one.
FenPosition Cleaned(const std::string& fen) {
  auto checked = CheckPosition(Parsed(fen));
  EXPECT_TRUE(std::holds_alternative<FenPosition>(checked)) << fen;
  return std::holds_alternative<FenPosition>(checked) ? std::get<FenPosition>(checked) : FenPosition{};
}

// Each row with a fault is close to an accepted one, so the deciding point shows. The rook on e2
// attacks the king on e8: with White to move that is a fault, with Black to move it is an ordinary
// check. The black pawn on d2 attacks e1, so pawn attacks count too, in their own direction.
TEST(PositionCheck, RefusesWhatCannotBePlayed) {
  const struct {
    const char* fen;
    std::optional<PositionFault> fault;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", std::nullopt},
      {"8/8/8/8/8/8/8/8 w - - 0 1", PositionFault::NotOneKingEach},
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", PositionFault::NotOneKingEach},
      {"8/8/8/8/8/8/8/4K3 b - - 0 1", PositionFault::NotOneKingEach},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", PositionFault::NotOneKingEach},
      {"k3k3/8/8/8/8/8/8/4K3 w - - 0 1", PositionFault::NotOneKingEach},
      // Sixteen pieces a side are a full set; a seventeenth is one too many, for either side.
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", std::nullopt},
      {"rnbqkbnr/pppppppp/8/8/8/3N4/PPPPPPPP/RNBQKBNR w - - 0 1", PositionFault::MoreThanSixteenPieces},
      {"rnbqkbnr/pppppppp/3n4/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", PositionFault::MoreThanSixteenPieces},
      // The side to move may stand in check; the other side may not.
      {"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", PositionFault::BlackInCheckWithWhiteToMove},
      {"4k3/8/8/8/8/8/4R3/4K3 b - - 0 1", std::nullopt},
      {"4k3/4r3/8/8/8/8/8/4K3 b - - 0 1", PositionFault::WhiteInCheckWithBlackToMove},
      {"4k3/4r3/8/8/8/8/8/4K3 w - - 0 1", std::nullopt},
      {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1", PositionFault::WhiteInCheckWithBlackToMove},
      {"4k3/8/8/8/8/8/8/3qK3 w - - 0 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.fen), c.fault) << c.fen;
}

// Every square of the first and the last rank, the four corners among them, for both colours.
TEST(PositionCheck, RefusesAPawnOnEverySquareOfTheFirstAndLastRank) {
  for (const int rank : {1, 8})
    for (int file = 1; file <= 8; ++file)
      for (const char pawn : {'P', 'p'}) {
        // The pawn is put in after parsing, straight into the placement. Two ranks, eight files
        // and two colours make 32 boards.
        FenPosition position = Parsed("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        const rules::Square square = rules::SquareAt(file, rank);
        // SquareIndex counts from 1 and the placement from 0, hence the minus one.
        position.placement[static_cast<std::size_t>(rules::SquareIndex(square) - 1)] = pawn;
        const auto checked = CheckPosition(position);
        const auto* fault = std::get_if<PositionFault>(&checked);
        ASSERT_NE(fault, nullptr) << pawn << " on " << rules::SquareName(square);
        // A pawn put on a king's square leaves that side without its king.
        const bool onKing = square == rules::Square::E1 || square == rules::Square::E8;
        // On e1 and e8 the pawn replaces a king, so two faults hold at once, and the missing king
        // must be the one reported.
        EXPECT_EQ(*fault, onKing ? PositionFault::NotOneKingEach : PositionFault::PawnOnFirstOrLastRank)
            << pawn << " on " << rules::SquareName(square);
      }
}

// A right stays only if it was given and both king and rook of that colour stand on their home
// squares. With the white king on d1 both white rights go; with a knight on h1 only the king side
// goes. Rights not given are not added: in the fifth row White's king and rooks are at home, but
// the result is 0. In the last row the knight on b8 shields the black king from the white rook on
// a8; without it the position would be refused, as White is to move.
TEST(PositionCheck, DropsCastlingRightsThePiecesDoNotAllow) {
  const struct {
    const char* fen;
    rules::CastleSet castling;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", WhiteKingSide | WhiteQueenSide | BlackKingSide | BlackQueenSide},
      {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", WhiteKingSide | BlackQueenSide},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", BlackKingSide | BlackQueenSide},
      {"r3k2r/8/8/8/8/8/8/R3K2N w KQ - 0 1", WhiteQueenSide},
      {"1r2k1r1/8/8/8/8/8/8/R3K2R w kq - 0 1", 0},
      {"Rn2k2r/8/8/8/8/8/8/rN2K2R w KQkq - 0 1", WhiteKingSide | BlackKingSide},  // rooks swapped
  };
  for (const auto& c : cases) EXPECT_EQ(Cleaned(c.fen).castling, c.castling) << c.fen;
}

// The square is kept if the double step can just have happened. For d6 with White to move, a black
// pawn must stand on d5, and d6 and d7 must be empty. Each dropped row breaks one of these
// conditions.
TEST(PositionCheck, DropsAnEnPassantSquareThatCannotBeTrue) {
  const struct {
    const char* fen;
    const char* enPassant;  // kept, or "-"
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "d6"}, {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "d3"},
      {"4k3/8/8/8/4p3/8/8/4K3 b - d3 0 1", "-"},    // no white pawn in front of it
      {"4k3/8/8/3p4/8/8/8/4K3 b - d6 0 1", "-"},    // Black to move: the square must be on the third rank
      {"4k3/8/8/3p4/8/8/8/4K3 w - d3 0 1", "-"},    // White to move: on the sixth rank
      {"4k3/3b4/8/3p4/8/8/8/4K3 w - d6 0 1", "-"},  // the pawn's square of departure is taken
      {"4k3/8/3n4/3p4/8/8/8/4K3 w - d6 0 1", "-"},  // the square it crossed is taken
      {"4k3/8/8/3P4/8/8/8/4K3 w - d6 0 1", "-"},    // a pawn of the wrong colour
  };
  // The position holds the square as an index, which is turned into a name here; no square reads
  // as "-".
  for (const auto& c : cases)
    EXPECT_EQ(rules::SquareName(rules::SquareFromIndex(Cleaned(c.fen).enPassant)), c.enPassant) << c.fen;
}

TEST(PositionCheck, SaysWhatIsWrongInOneGermanSentence) {
  const struct {
    PositionFault fault;
    const char* german;
    const char* tool;
  } cases[] = {
      {PositionFault::NotSixtyFourSquares, "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern.",
       "not 64 squares"},
      {PositionFault::NotOneKingEach, "Jede Seite braucht genau einen König.", "not one king each"},
      {PositionFault::PawnOnFirstOrLastRank, "Auf der ersten und der letzten Reihe darf kein Bauer stehen.",
       "pawn on the first or last rank"},
      {PositionFault::MoreThanSixteenPieces, "Eine Seite hat mehr als 16 Figuren.", "more than 16 pieces a side"},
      {PositionFault::BlackInCheckWithWhiteToMove, "Der schwarze König steht im Schach, obwohl Weiß am Zug ist.",
       "black in check with white to move"},
      {PositionFault::WhiteInCheckWithBlackToMove, "Der weiße König steht im Schach, obwohl Schwarz am Zug ist.",
       "white in check with black to move"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GermanText(c.fault), c.german);
    EXPECT_EQ(ToolText(c.fault), c.tool);
  }
  // A placement of one character is set by hand, without ParseFen. It also lacks a black king, yet
  // the wrong number of squares must be reported first.
  FenPosition shortBoard;
  shortBoard.placement = "K";
  const auto checked = CheckPosition(shortBoard);
  ASSERT_TRUE(std::holds_alternative<PositionFault>(checked));
  EXPECT_EQ(std::get<PositionFault>(checked), PositionFault::NotSixtyFourSquares);
}

}  // namespace
}  // namespace kalvoran::notation

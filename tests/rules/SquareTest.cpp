/*
 * Pins down the conversions between squares, file and rank numbers, names and places in the
 * 64-letter placement text, and the colour codes of the letters. Files and ranks run from 1 to 8,
 * and the placement text runs from a8 to h1. Input outside the board yields a fixed "no square"
 * value in each conversion.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/rules/ChessGame.h"

namespace kalvoran::rules {
namespace {

TEST(SquareArithmetic, CoordinatesAndNames) {
  EXPECT_EQ(SquareAt(1, 8), Square::A8);
  EXPECT_EQ(SquareAt(8, 1), Square::H1);
  EXPECT_EQ(SquareAt(5, 2), Square::E2);
  // File 0 must not slide onto the neighbouring rank: counted in reading order, the place before
  // a5 is h6.
  EXPECT_EQ(SquareAt(0, 5), Square::None);
  EXPECT_EQ(SquareAt(9, 1), Square::None);
  EXPECT_EQ(SquareAt(3, 0), Square::None);
  EXPECT_EQ(FileOfSquare(Square::E1), 5);
  EXPECT_EQ(RankOfSquare(Square::E1), 1);
  EXPECT_EQ(RankOfSquare(Square::A8), 8);
  EXPECT_EQ(FileOfSquare(Square::None), 0);
  EXPECT_EQ(RankOfSquare(Square::None), 0);
  // Values past h1 are treated like None everywhere.
  EXPECT_EQ(FileOfSquare(static_cast<Square>(200)), 0);
  EXPECT_EQ(SquareName(Square::E2), "e2");
  EXPECT_EQ(SquareName(Square::H8, true), "H8");
  EXPECT_EQ(ParseSquare("a1"), Square::A1);
  EXPECT_EQ(ParseSquare("i1"), Square::None);
  EXPECT_EQ(ParseSquare("a9"), Square::None);
}

TEST(SquareArithmetic, PlacementIndexCountsFromA8AtZero) {
  // The letter of each square stands where the placement text puts it.
  const std::string placement = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
  ChessGame game;
  for (std::size_t i = 0; i < 64; ++i) {
    const Square square = SquareAtPlacementIndex(i);
    // Going to the square and back must return the same index.
    EXPECT_EQ(PlacementIndex(square), i);
    EXPECT_EQ(game.PieceAt(square), placement[i]) << SquareName(square);
  }
  EXPECT_EQ(PlacementIndex(Square::A8), 0U);
  EXPECT_EQ(PlacementIndex(Square::H1), 63U);
  // 64 is one past the last index and stands for "no square" in both directions.
  EXPECT_EQ(PlacementIndex(Square::None), 64U);
  EXPECT_EQ(PlacementIndex(static_cast<Square>(65)), 64U);
  EXPECT_EQ(SquareAtPlacementIndex(64), Square::None);
}

TEST(SquareArithmetic, PieceColours) {
  ChessGame game;
  // 1 is White, 0 is Black and -1 is neither, so the result cannot be used as a plain true or
  // false.
  EXPECT_EQ(game.PieceColorAt(Square::E1), 1);
  EXPECT_EQ(game.PieceColorAt(Square::E8), 0);
  EXPECT_EQ(game.PieceColorAt(Square::E4), -1);
  EXPECT_EQ(game.PieceColorAt(Square::None), -1);
  EXPECT_EQ(game.PieceColorAt(static_cast<Square>(65)), -1);
  EXPECT_EQ(LetterColor('_'), -1);
  EXPECT_EQ(LetterColor('\0'), -1);
}

}  // namespace
}  // namespace kalvoran::rules

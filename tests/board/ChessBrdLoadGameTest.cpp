// LoadGame: a game from outside becomes the board's game through its own move execution, or
// the board stays exactly as it was.
#include <gtest/gtest.h>

#include <QStringList>

#include "board/ChessBrd.h"

namespace {
using kalvoran::notation::Move;
using kalvoran::rules::Square;

// The letter on one square of the board's position text (a8 first).
char PieceAt(const TChessBrd& board, Square square) {
  return board.Position().toStdString()[static_cast<std::size_t>(kalvoran::rules::SquareIndex(square)) - 1];
}

struct Seen {
  QStringList events;
  int afterMove = 0;
};

void Listen(TChessBrd& board, Seen& seen) {
  board.OnLegalMove = [&](QObject*, Square, Square) { seen.events << "legal"; };
  board.OnCheck = [&](QObject*, Square, Square) { seen.events << "check"; };
  board.OnPromotion = [&](QObject*, Square, Square, char& piece) {
    seen.events << "promotion";
    piece = 'b';  // a person's choice; a loaded move names its own
  };
  board.OnMovePlayed = [&](QObject*, const kalvoran::board::MovePlayed&) { ++seen.afterMove; };
}

TEST(ChessBrdLoadGame, MovesRunThroughTheBoardWithTheirEventsAndNamedPromotions) {
  TChessBrd board;
  Seen seen;
  Listen(board, seen);
  std::string error;
  const auto start = kalvoran::notation::ParseFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", error);
  ASSERT_TRUE(start);
  ASSERT_TRUE(board.LoadGame(*start, {{Square::B7, Square::B8, 'n'}, {Square::E8, Square::E7}}));
  EXPECT_EQ(PieceAt(board, Square::B8), 'N');
  EXPECT_EQ(PieceAt(board, Square::E7), 'k');
  EXPECT_EQ(seen.events, (QStringList{"legal", "legal"}));
  EXPECT_EQ(seen.afterMove, 2);
  EXPECT_FALSE(board.LoadingGame());
  EXPECT_TRUE(board.EngineHalted());
  QStringList lines;
  board.GetMoveList(lines);
  EXPECT_EQ(lines.size(), 2);
}

TEST(ChessBrdLoadGame, ARefusedMoveLeavesTheBoardAsItWas) {
  TChessBrd board;
  ASSERT_TRUE(board.ExecuteMove(Square::E2, Square::E4));
  Seen seen;
  Listen(board, seen);
  const QString position = board.Position();
  const std::vector<Move> moves = {{Square::D2, Square::D4}, {Square::D7, Square::D5}, {Square::D4, Square::D6}};
  EXPECT_FALSE(board.LoadGame(kalvoran::notation::StartPosition(), moves));
  EXPECT_EQ(board.Position(), position);
  EXPECT_FALSE(board.WhiteToMove());
  EXPECT_EQ(board.RecordEndMove(), 1);
  EXPECT_TRUE(seen.events.isEmpty());
  EXPECT_EQ(seen.afterMove, 0);
}

}  // namespace

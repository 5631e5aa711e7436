// The move list and navigation through the game record.
#include <gtest/gtest.h>

#include <set>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {
namespace {

using testing::Play;
using Lines = std::vector<std::string>;

// Black's half-moves stand on lines of their own, behind 14 blanks instead of a move number. The
// tests compare whole lines, so the width must match what GetMoveList writes exactly.
const std::string kBlack(14, ' ');

// Starts from an empty vector, because GetMoveList appends to what it is given; the result is then
// the list alone and can be compared as a whole.
Lines MoveList(const ChessGame& game) {
  Lines lines;
  game.GetMoveList(lines);
  return lines;
}

TEST(MoveList, EmptyBeforeAnyMoveAndAppendsWithoutClearing) {
  ChessGame game;
  EXPECT_TRUE(MoveList(game).empty());
  EXPECT_FALSE(game.StepBack());
  EXPECT_FALSE(game.StepForward());
  Play(game, {"e2e4"});
  Lines lines = {"kept"};
  game.GetMoveList(lines);
  EXPECT_EQ(lines, (Lines{"kept", "1. E2-E4"}));
}

TEST(MoveList, NotationOfSpecialMovesAndLongGames) {
  ChessGame game;
  Play(game, {"e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "g8h6", "f6g7", "b8c6", "g7h8", "c8e6",
              "g1f3", "d8d6", "f1c4", "e8c8", "e1g1", "a7a6", "d2d3", "a6a5", "c1d2", "a5a4"});
  // One line per half-move: White's move n is at index 2(n - 1) and Black's at 2n - 1, so index 13
  // is Black's seventh move and index 18 White's tenth.
  const Lines lines = MoveList(game);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "1. E2-E4");
  EXPECT_EQ(lines[1], kBlack + "D7-D5");
  EXPECT_EQ(lines[4], "3. E5-F6");  // en passant: the pawn's diagonal step
  EXPECT_EQ(lines[8], "5. G7-H8");  // promotion: the pawn's two squares
  // Castling is listed as the king's own two squares, with no sign of its own.
  EXPECT_EQ(lines[13], kBlack + "E8-C8");
  EXPECT_EQ(lines[14], "8. E1-G1");
  EXPECT_EQ(lines[18], "10. C1-D2");
  EXPECT_EQ(lines[19], kBlack + "A5-A4");
}

// A turn handed to the other side by hand was never played: the list shows "..." for it.
TEST(MoveList, ATurnPassedByHandShowsNoMove) {
  ChessGame game;
  Play(game, {"e2e4", "e7e5"});
  // White was to move in move 2, so that half is left without a move and d7d6 becomes Black's half
  // of the same move.
  game.SetWhiteToMove(false);
  Play(game, {"d7d6"});
  EXPECT_EQ(MoveList(game), (Lines{"1. E2-E4", kBlack + "E7-E5", "2. ...", kBlack + "D7-D6"}));
}

TEST(Navigation, StepsThroughTheRecordAndKeepsTheList) {
  ChessGame game;
  Play(game, {"e2e4", "e7e5", "g1f3"});
  // 64 characters from a8 along each rank down to h1, a blank for an empty square: index 28 is the
  // pawn on e5, index 36 the one on e4.
  const std::string afterE5 = "rnbqkbnrpppp ppp            p       P           PPPP PPPRNBQKBNR";
  ASSERT_TRUE(game.StepBack());
  EXPECT_EQ(game.Position(), afterE5);
  EXPECT_TRUE(game.WhiteToMove());
  EXPECT_EQ(game.CurrentMove(), 2);
  ASSERT_TRUE(game.StepBack());
  EXPECT_FALSE(game.WhiteToMove());
  EXPECT_EQ(game.CurrentMove(), 1);
  EXPECT_EQ(game.EnPassant(), Square::E3);
  ASSERT_TRUE(game.StepBack());
  EXPECT_EQ(game.Position(), kStartPosition);
  EXPECT_EQ(game.EnPassant(), Square::None);
  EXPECT_FALSE(game.StepBack());
  ASSERT_TRUE(game.StepForward());
  EXPECT_EQ(game.EnPassant(), Square::E3);
  ASSERT_TRUE(game.StepForward());
  EXPECT_EQ(game.Position(), afterE5);
  // The list still holds g1f3, although the position shown is the one before it.
  EXPECT_EQ(MoveList(game).size(), 3u);
  ASSERT_TRUE(game.StepForward());
  EXPECT_FALSE(game.StepForward());
}

TEST(Navigation, GoToMoveBounds) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  Play(game, {"e2e4", "e7e5", "g1f3"});  // record ends at (2, black)
  observer.calls.clear();
  // An entry is named by its move number and the side to move there. After g1f3 Black is to move
  // in move 2, so (3, White) is one past the end.
  EXPECT_FALSE(control.GoToMove(3, true));
  EXPECT_FALSE(control.GoToMove(0, false));
  EXPECT_FALSE(control.GoToMove(-4, true));
  EXPECT_TRUE(control.EngineHalted());
  EXPECT_EQ(observer.calls, Lines(3, "StopEngineThread"));  // halted, nothing drawn
  Play(game, {"b8c6"});                                     // record ends at (3, white)
  EXPECT_FALSE(game.GoToMove(3, false));
  observer.calls.clear();
  EXPECT_TRUE(control.GoToMove(1, true));
  EXPECT_EQ(observer.calls, (Lines{"StopEngineThread", "RedrawChangedSquares"}));
  EXPECT_EQ(game.Position(), kStartPosition);
}

TEST(Navigation, RestoresCastlingRightsOfEarlierPositions) {
  ChessGame game;
  testing::SetUpFen(game, "r3k3/8/8/8/8/8/8/4K2R w Kq -");
  Play(game, {"e1g1", "e8c8"});
  EXPECT_EQ(game.CastlingAllowed(), 0);
  ASSERT_TRUE(game.GoToMove(1, true));
  // The placement of the kings and rooks alone could not tell these rights, so they have to come
  // back with the recorded position.
  EXPECT_EQ(game.CastlingAllowed(), CanStillCastle::WhiteKingSide | CanStillCastle::BlackQueenSide);
}

TEST(Navigation, AMoveFromAnEarlierPositionCutsTheRecord) {
  ChessGame game;
  Play(game, {"e2e4", "e7e5", "g1f3"});
  ASSERT_TRUE(game.StepBack());
  ASSERT_TRUE(game.StepBack());
  // Black is to move in move 1 here: d7d5 replaces e7e5, and g1f3 behind it goes too. The record
  // now ends at (2, White), which is why (2, Black) is refused below.
  Play(game, {"d7d5"});
  EXPECT_EQ(MoveList(game), (Lines{"1. E2-E4", kBlack + "D7-D5"}));
  EXPECT_FALSE(game.StepForward());
  EXPECT_FALSE(game.GoToMove(2, false));
}

TEST(Navigation, SteppingBackOutOfARepetitionMakesMovesLegalAgain) {
  ChessGame game;
  Play(game, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"});
  // The start position now stands for the third time, after 0, 4 and 8 half-moves, and in a
  // threefold repetition even an ordinary pawn move is refused.
  EXPECT_FALSE(testing::Legal(game, "e2e4"));
  ASSERT_TRUE(game.StepBack());
  ASSERT_TRUE(game.StepBack());
  EXPECT_TRUE(testing::Legal(game, "e2e4"));
  Play(game, {"e2e4"});
  // Six half-moves are left after the two steps back, and e2e4 is the seventh.
  EXPECT_EQ(MoveList(game).size(), 7u);
}

// When Black moves first, White's first entry is never written: the list shows a
// placeholder for it, navigation cannot reach it and it never counts as a repetition.
TEST(Navigation, GameWhereBlackMovesFirst) {
  ChessGame game;
  Play(game, {"g1f3"});  // an earlier game leaves entry (1, white) behind
  game.NewGame();
  game.SetWhiteToMove(false);
  Play(game, {"g8f6", "g1f3", "f6g8", "f3g1"});
  EXPECT_EQ(MoveList(game), (Lines{"1. ...", kBlack + "G8-F6", "2. G1-F3", kBlack + "F6-G8", "3. F3-G1"}));
  // The start placement was reached twice in this game, before g8f6 and after f3g1. The entry left
  // over from the earlier game holds it as well and could make a third if it were counted.
  EXPECT_FALSE(game.IsThreefoldRepetition());
  EXPECT_TRUE(testing::Legal(game, "g8f6"));
  EXPECT_FALSE(game.GoToMove(1, true));
  ASSERT_TRUE(game.GoToMove(1, false));
  EXPECT_EQ(game.Position(), kStartPosition);
  EXPECT_FALSE(game.StepBack());
}

TEST(Navigation, FirstEntryBeforeAnyMoveShowsNothingStale) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  Play(game, {"e2e4", "e7e5"});
  game.NewGame();
  game.SetPosition("    k");
  observer.calls.clear();
  EXPECT_FALSE(control.GoToMove(1, true));
  // A short placement text is filled up with blanks to 64 squares, here 5 + 59; the refused jump
  // leaves it as it was.
  EXPECT_EQ(game.Position(), "    k" + std::string(59, ' '));
  EXPECT_EQ(observer.calls, Lines{"StopEngineThread"});
  EXPECT_TRUE(MoveList(game).empty());
}

// Kings and knights walk the board without ever repeating a placement, far past move 256.
TEST(Navigation, GamesLongerThan256MovesKeepTheirRecord) {
  ChessGame game;
  testing::SetUpFen(game, "7k/8/8/8/8/8/8/N6K w - -");
  // Index 7 is h8 and index 8 is a7, so the black king stays where it is and a black knight joins
  // it on a7.
  game.SetPosition(game.Position().substr(0, 7) + "kn" + game.Position().substr(9));
  // Holds placements without the side to move, which is stricter than needed: no position can come
  // up twice, so a repetition never blocks the walk.
  std::set<std::string> seen = {game.Position()};
  // The first eight steps are a knight's, the last eight a king's. Each piece tries all of them
  // and IsLegalMove drops those that do not fit it.
  const int steps[][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2},
                          {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1},   {1, -1},  {-1, 1}, {-1, -1}};
  const int halfMoves = 600;
  for (int ply = 0; ply < halfMoves; ++ply) {
    bool moved = false;
    for (int from = 1; from <= 64 && !moved; ++from) {
      const Square f = static_cast<Square>(from);
      if (game.PieceColorAt(f) != (game.WhiteToMove() ? 1 : 0)) continue;
      for (const auto& step : steps) {
        const Square t = SquareAt(FileOfSquare(f) + step[0], RankOfSquare(f) + step[1]);
        // Only empty targets are taken, so nothing is captured and all four pieces last to the
        // end. The test for None comes first because a step may leave the board.
        if (t == Square::None || game.PieceAt(t) != ' ' || !game.IsLegalMove(f, t)) continue;
        ASSERT_TRUE(game.ExecuteMove(f, t));
        // Whether a placement is new shows only once the move is played, so it is played first and
        // taken back if the placement was seen before.
        if (seen.insert(game.Position()).second) {
          moved = true;
          break;
        }
        ASSERT_TRUE(game.StepBack());  // the next move from here replaces this one
      }
    }
    ASSERT_TRUE(moved) << "stuck at half-move " << ply;
  }
  // 600 half-moves are 300 full moves, so the record ends with White to move in move 301.
  EXPECT_EQ(game.RecordEndMove(), 301);
  const Lines lines = MoveList(game);
  ASSERT_EQ(lines.size(), 600u);
  EXPECT_EQ(lines[598].substr(0, 5), "300. ");
  const std::string end = game.Position();
  // The jumps cross move 256 in both directions, and the last one must bring back the very
  // position the walk ended on.
  ASSERT_TRUE(game.GoToMove(280, false));
  ASSERT_TRUE(game.GoToMove(2, true));
  ASSERT_TRUE(game.GoToMove(301, true));
  EXPECT_EQ(game.Position(), end);
  EXPECT_FALSE(game.StepForward());
}

}  // namespace
}  // namespace kalvoran::rules

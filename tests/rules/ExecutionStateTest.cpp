// The game state that executed moves leave behind: side, counters, rights, promotion.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {
namespace {

using testing::Execute;
using testing::Play;
using testing::SetUpFen;

TEST(ExecutionState, CountersAndEnPassantSquare) {
  ChessGame game;
  Play(game, {"e2e4"});
  EXPECT_EQ(game.EnPassant(), Square::E3);
  EXPECT_FALSE(game.WhiteToMove());
  EXPECT_EQ(game.CurrentMove(), 1);
  EXPECT_EQ(game.RecordEndMove(), 1);
  EXPECT_FALSE(game.RecordEndWhite());
  Play(game, {"e7e5"});
  EXPECT_EQ(game.EnPassant(), Square::E6);
  EXPECT_EQ(game.CurrentMove(), 2);
  EXPECT_EQ(game.RecordEndMove(), 2);
  EXPECT_TRUE(game.RecordEndWhite());
  Play(game, {"g1f3"});
  EXPECT_EQ(game.EnPassant(), Square::None);
}

TEST(ExecutionState, CastlingRightsFollowTheOriginSquare) {
  struct {
    const char* fen;
    const char* move;
    CastleSet rightsAfter;
  } const cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1a2", 1 | 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1f1", 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "h8h1", 1 | 2 | 8},  // capturing on h1 removes nothing white
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", 1 | 2},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    ASSERT_TRUE(Execute(game, c.move)) << c.move;
    EXPECT_EQ(game.CastlingAllowed(), c.rightsAfter) << c.fen << " " << c.move;
  }
  // The right survives the captured rook, but castling stays impossible without it.
  ChessGame game;
  SetUpFen(game, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -");
  Play(game, {"h8h1"});
  EXPECT_TRUE(game.CastlingAllowed() & CanStillCastle::WhiteKingSide);
  EXPECT_FALSE(testing::Legal(game, "e1g1"));
}

TEST(ExecutionState, PromotionFollowsTheChosenLetter) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "7k/P7/8/8/8/8/p7/K7 w - -");
  Play(game, {"a7a8"});
  EXPECT_EQ(game.PieceAt(Square::A8), 'Q');

  SetUpFen(game, "7k/PP6/8/8/8/8/8/K7 w - -");
  observer.promotionAnswer = 'n';
  Play(game, {"a7a8"});
  EXPECT_EQ(game.PieceAt(Square::A8), 'N');
  EXPECT_EQ(game.PromotionPiece(), 'n');
  observer.promotionAnswer = '\0';
  Play(game, {"h8h7", "b7b8"});  // the handler's last choice stays
  EXPECT_EQ(game.PieceAt(Square::B8), 'N');

  SetUpFen(game, "7k/8/8/8/8/8/5p2/K7 b - -");
  observer.promotionAnswer = 'R';
  Play(game, {"f2f1"});
  EXPECT_EQ(game.PieceAt(Square::F1), 'r');
}

TEST(ExecutionState, PromotionToSomethingThatIsNoPieceBecomesAQueen) {
  for (const char bad : {'x', 'k', 'P', '1', ' ', '\0', '\x7f'}) {
    testing::RecordingObserver observer;
    ChessGame game(&observer);
    SetUpFen(game, "7k/8/8/8/8/8/5p2/K7 b - -");
    game.SetPromotionPiece(bad);
    Play(game, {"f2f1"});
    EXPECT_EQ(game.PieceAt(Square::F1), 'q') << static_cast<int>(bad);
    EXPECT_EQ(game.PromotionPiece(), 'q') << static_cast<int>(bad);
  }
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "7k/P7/8/8/8/8/8/K7 w - -");
  observer.promotionAnswer = 'z';
  Play(game, {"a7a8"});
  EXPECT_EQ(game.PieceAt(Square::A8), 'Q');
}

TEST(ExecutionState, GameEndReportedOnlyWithHandlersAndUntilTheNextMove) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  Play(control, {"f2f3", "e7e5", "g2g4", "d8h4"});
  EXPECT_TRUE(control.GameEndReported());
  // The flag outlives a new game.
  control.NewGame();
  EXPECT_TRUE(control.GameEndReported());
  Play(control, {"e2e4"});
  EXPECT_FALSE(control.GameEndReported());

  observer.drawHandler = false;
  SetUpFen(game, "k7/8/8/1Q6/8/8/8/7K w - -");
  Play(control, {"b5b6"});
  EXPECT_FALSE(control.GameEndReported());
}

TEST(ExecutionState, KingAndKnightEachIsADrawButKingAndPawnIsNot) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "k7/8/8/8/8/8/8/K1N1n3 w - -");
  observer.calls.clear();
  Play(game, {"c1d3"});
  EXPECT_NE(std::find(observer.calls.begin(), observer.calls.end(), "OnNoMatingMaterial"), observer.calls.end());
  SetUpFen(game, "k7/8/8/8/8/8/P7/K7 w - -");
  observer.calls.clear();
  Play(game, {"a1b1"});
  EXPECT_EQ(std::find(observer.calls.begin(), observer.calls.end(), "OnNoMatingMaterial"), observer.calls.end());
}

// A copy of a game (a trial game, a game being loaded) is only the game's value: it plays without
// drawing or events, and copying it back keeps the original observer.
TEST(ExecutionState, ACopyPlaysSilentlyAndAssignmentKeepsTheObserver) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  Play(game, {"e2e4"});
  observer.calls.clear();
  ChessGame trial = game;
  ASSERT_TRUE(Execute(trial, "e7e5"));
  EXPECT_TRUE(observer.calls.empty());
  game = trial;
  EXPECT_EQ(game.Position(), trial.Position());
  EXPECT_EQ(game.RecordEndMove(), 2);
  ASSERT_TRUE(Execute(game, "g1f3"));
  EXPECT_EQ(observer.Events(), (std::vector<std::string>{"OnLegalMove g1f3", "OnPaint"}));
}

}  // namespace
}  // namespace kalvoran::rules

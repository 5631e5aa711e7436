#include <gtest/gtest.h>

#include <string>

#include "app/RandomEngine.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {
namespace {

using kalvoran::rules::Square;

TEST(RandomEngine, FindsALegalMoveAndGivesUpWhenThereIsNone) {
  kalvoran::rules::ChessGame game;
  RandomEngine engine(7);
  for (int i = 0; i < 20; ++i) {
    Square from = Square::None, to = Square::None;
    engine.CalculateMove(game.LegalMoves(), from, to);
    EXPECT_TRUE(game.IsLegalMove(from, to));
  }
  for (auto [f, t] : {std::pair{Square::F2, Square::F3},
                      {Square::E7, Square::E5},
                      {Square::G2, Square::G4},
                      {Square::D8, Square::H4}})
    ASSERT_TRUE(game.ExecuteMove(f, t));
  // Both squares start out as a real move, so Square::None afterwards shows that the engine reset
  // them and did not merely leave them alone.
  Square from = Square::E2, to = Square::E4;
  engine.CalculateMove(game.LegalMoves(), from, to);  // mated: no legal pair at all
  EXPECT_EQ(from, Square::None);
  EXPECT_EQ(to, Square::None);
}

TEST(RandomEngine, KeepsALegalPairAndDrawsEveryPairAlikeWhateverAPawnBecomes) {
  kalvoran::rules::ChessGame game;
  RandomEngine engine(11);
  for (int i = 0; i < 10; ++i) {
    Square from = Square::E2, to = Square::E4;
    engine.CalculateMove(game.LegalMoves(), from, to);
    EXPECT_EQ(from, Square::E2);
    EXPECT_EQ(to, Square::E4);
  }
  // White: king h1 with g1 as its only step, pawn a7 that becomes any of four pieces on a8.
  // Two pairs, so each comes about half the time.
  game.SetPosition(std::string(8, ' ') + "P" + std::string(7 + 3 * 8, ' ') + std::string(7, ' ') + "k" +
                   std::string(8 + 7, ' ') + "K");
  ASSERT_EQ(game.LegalMoves().size(), 5u);
  int kingSteps = 0;
  for (int i = 0; i < 200; ++i) {
    Square from = Square::None, to = Square::None;
    engine.CalculateMove(game.LegalMoves(), from, to);
    ASSERT_TRUE(game.IsLegalMove(from, to));
    if (from == Square::H1) ++kingSteps;
  }
  EXPECT_GT(kingSteps, 70);
  EXPECT_LT(kingSteps, 130);
}

}  // namespace
}  // namespace kalvoran::app

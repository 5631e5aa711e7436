/*
 * Draws moves repeatedly from the legal moves of a new game and checks that each can be played,
 * then that a mated side gets none.
 */
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kalvoran::app

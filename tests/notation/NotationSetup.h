/*
 * Turns FEN and coordinate texts into the games and moves the notation tests work on.
 */
#pragma once
// Test helpers: a game set up from a FEN, moves written "e2e4" / "e7e8q".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/notation/Fen.h"
#include "board/notation/San.h"

namespace kalvoran::notation::testing {

// An unreadable FEN fails the test without stopping it; the caller then gets a default-constructed
// game.
inline rules::ChessGame GameAt(const std::string& fen) {
  std::string error;
  const auto position = ParseFen(fen, error);
  EXPECT_TRUE(position) << fen << ": " << error;
  rules::ChessGame game;
  if (position) SetUpGame(game, *position);
  return game;
}

inline Move MoveOf(const std::string& text) {
  return {rules::ParseSquare(text.substr(0, 2)), rules::ParseSquare(text.substr(2, 2)),
          text.size() > 4 ? text[4] : '\0'};
}

// ASSERT_TRUE leaves only this function, so the calling test goes on after a refused move.
inline void Play(rules::ChessGame& game, const std::vector<std::string>& moves) {
  for (const std::string& move : moves) ASSERT_TRUE(PlayMove(game, MoveOf(move))) << move;
}

}  // namespace kalvoran::notation::testing

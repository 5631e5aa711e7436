/*
 * Turns text into calls on a game, so that tests can state positions as FEN and moves as square
 * pairs. SetUpFen parses first and touches the game only if that succeeds, then resets it before
 * applying the parsed fields. Both Play overloads go through Execute and stop at the first refused
 * move.
 */
#include "tests/rules/GameSetup.h"

#include <gtest/gtest.h>

#include "board/notation/Fen.h"

namespace kalvoran::rules::testing {

void SetUpFen(ChessGame& game, const std::string& fen) {
  std::string error;
  const auto position = kalvoran::notation::ParseFen(fen, error);
  // ASSERT leaves only this function: the calling test goes on with its game unchanged, though
  // marked as failed.
  ASSERT_TRUE(position) << error;
  game.ResetGame();
  game.SetPosition(position->placement);
  game.SetWhiteToMove(position->whiteToMove);
  game.SetCastlingAllowed(position->castling);
  game.SetEnPassant(SquareFromIndex(position->enPassant));
}

// Reads characters 0-1 and 2-3, so "e2e4" gives e2 and e4, and a fifth character would be ignored.
bool Execute(ChessGame& game, const std::string& move) {
  return game.ExecuteMove(ParseSquare(move.substr(0, 2)), ParseSquare(move.substr(2, 2)));
}

bool Execute(protocol::GameControl& control, const std::string& move) {
  return control.ExecuteMove(ParseSquare(move.substr(0, 2)), ParseSquare(move.substr(2, 2)));
}

void Play(protocol::GameControl& control, const std::vector<std::string>& moves) {
  for (const std::string& move : moves) ASSERT_TRUE(Execute(control, move)) << "refused: " << move;
}

bool Legal(const ChessGame& game, const std::string& move) {
  return game.IsLegalMove(ParseSquare(move.substr(0, 2)), ParseSquare(move.substr(2, 2)));
}

void Play(ChessGame& game, const std::vector<std::string>& moves) {
  for (const std::string& move : moves) ASSERT_TRUE(Execute(game, move)) << "refused: " << move;
}

}  // namespace kalvoran::rules::testing

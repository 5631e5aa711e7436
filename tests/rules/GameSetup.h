#pragma once
// Test helpers: set a game up from a FEN and play moves written as "e2e4".
#include <string>
#include <vector>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::rules::testing {

// ResetGame, then the placement, side, castling rights and en-passant square of the FEN.
void SetUpFen(ChessGame& game, const std::string& fen);
// Plays each move through ExecuteMove; fails the test if one is refused.
void Play(ChessGame& game, const std::vector<std::string>& moves);
bool Execute(ChessGame& game, const std::string& move);
// The same through the game control, as the component plays.
void Play(protocol::GameControl& control, const std::vector<std::string>& moves);
bool Execute(protocol::GameControl& control, const std::string& move);
bool Legal(const ChessGame& game, const std::string& move);

}  // namespace kalvoran::rules::testing

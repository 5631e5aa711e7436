#pragma once
// SAN, the move notation of PGN: "Nf3", "exd5", "e8=Q+", "O-O-O#". Written exactly as PGN
// asks; read leniently ("0-0", "e8Q", "Ng1f3", "exd6 e.p.", wrong or missing check marks).
// Legality is always the game model's own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/ChessGame.h"
#include "board/rules/Move.h"

namespace kalvoran::notation {

using Move = rules::Move;

// The SAN of a legal move in the game's current position.
std::string WriteSan(const rules::ChessGame& game, const Move& move);
// The legal move a SAN text names in the game's current position; nullopt (with a reason in
// `error`) when it names none or more than one.
std::optional<Move> ReadSan(const rules::ChessGame& game, std::string_view san, std::string& error);
// Every legal move a SAN text fits in the game's current position, whatever promotion piece it
// names (a promotion carries 'q'), in square order; nullopt when the text is no SAN at all.
std::optional<std::vector<Move>> SanCandidates(const rules::ChessGame& game, std::string_view san);

// Executes a move on the game with its promotion choice; false when the game refuses it.
bool PlayMove(rules::ChessGame& game, const Move& move);

// "e2e4", "e7e8q": the coordinate form of the tool.
std::string CoordinateText(const Move& move);

}  // namespace kalvoran::notation

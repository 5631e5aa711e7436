#pragma once
// How the analysis says what the engine found: the evaluation from White's view in pawns and
// the principal variation in German SAN.

#include <QString>
#include <cstdint>
#include <vector>

#include "board/rules/ChessGame.h"
#include "engine/EngineTypes.h"

namespace kalvoran::app {

// `score` is the engine's root score (from the view of the side to move, in hundredths of a
// pawn). "+0,35", "-1,20", "0,00"; a mate the search has seen as "#3" when White mates in
// three moves, "#-2" when Black mates in two.
QString EvaluationText(std::int32_t score, bool whiteToMove);

// The variation from the position `game` shows, numbered as in a game record:
// "12. Sf3 Sc6 13. Lb5", or "12... Sc6 13. Lb5" when Black moves first. It ends before a
// move the rules refuse.
QString VariationText(const rules::ChessGame& game, const std::vector<engine::EngineMove>& line);

}  // namespace kalvoran::app

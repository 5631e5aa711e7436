#pragma once
// Whether a position read from a FEN can be played on: the rules and the engine need one king
// a side and no pawn on the first or last rank.

#include <QString>

#include "board/notation/Fen.h"

namespace kalvoran::app {

// Empty when the position can be played; otherwise the reason, in German. Castling rights
// that the king and rook squares no longer allow are dropped.
QString PositionProblem(kalvoran::notation::FenPosition& position);

}  // namespace kalvoran::app

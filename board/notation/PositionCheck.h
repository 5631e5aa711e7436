#pragma once
// Whether a position can be played: one king a side, no pawn on the first or last rank, at
// most sixteen pieces a side, and the side not to move not in check. Castling rights and an
// en-passant square that the pieces show cannot be true are dropped rather than refused.
// Every way a position comes in (a pasted FEN, a PGN's FEN tag, a set-up board) checks here.

#include <string>
#include <variant>

#include "board/notation/Fen.h"

namespace kalvoran::notation {

enum class PositionFault {
  NotSixtyFourSquares,
  NotOneKingEach,
  PawnOnFirstOrLastRank,
  MoreThanSixteenPieces,
  BlackInCheckWithWhiteToMove,
  WhiteInCheckWithBlackToMove,
};

// The position cleaned of rights that cannot be true, or what makes it unplayable.
std::variant<FenPosition, PositionFault> CheckPosition(FenPosition position);

// Whether the position's en-passant square can be the one a pawn of the side that just moved
// crossed with its double step: on the sixth rank when White is to move (third when Black is),
// the pawn on the square beyond it, the square it came from and the crossed square itself empty.
bool EnPassantCanBeTrue(const FenPosition& position);

// One German sentence for the window: "Jede Seite braucht genau einen König."
std::string GermanText(PositionFault fault);
// A few English words for the console tool: "not one king each".
std::string ToolText(PositionFault fault);

}  // namespace kalvoran::notation

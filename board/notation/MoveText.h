#pragma once
// A move typed by a person: German SAN ("Sf3", "Lxb5", "e8D", "0-0"), English SAN ("Nf3",
// "e8=Q") or coordinates ("g1f3", "e7e8q"). Either the legal move it names, or one German
// sentence saying why it names none.

#include <string>
#include <string_view>

#include "board/notation/San.h"

namespace kalvoran::notation {

struct TypedMove {
  bool found = false;
  // The move named; promotion '\0' when the text names no piece for a pawn reaching the last
  // rank (the player's usual choice then applies).
  Move move;
  // Otherwise why nothing is played (UTF-8).
  std::string reason;
};

TypedMove ReadTypedMove(const rules::ChessGame& game, std::string_view text);

// The SAN of a legal move with German piece letters: "Sbd2", "Dxd8+", "e8=D".
std::string GermanSan(const rules::ChessGame& game, const Move& move);

}  // namespace kalvoran::notation

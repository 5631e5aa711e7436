/*
 * Runs a table of FEN texts through ParseFen and then CheckPosition, which either names a fault or
 * hands back a position whose castling rights are cut to those with king and rook at home.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "board/notation/PositionCheck.h"

namespace kalvoran::notation {
namespace {

struct Case {
  const char* what;
  const char* fen;
  const char* problem;  // empty when the position can be played
  int castling;         // the rights kept
};

// The rights are bits: 1 White short, 2 White long, 4 Black short, 8 Black long. With the a1 rook
// gone, 15 loses 2 and leaves 13; a black rook on a1 gives 13 too, so the colour counts.
const Case kCases[] = {
    {"all rights at home", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "", 15},
    {"white king moved", "r3k2r/8/8/8/8/8/8/R2K3R w KQkq -", "", 12},
    {"h1 rook gone", "r3k2r/8/8/8/8/8/8/R3K3 w KQkq -", "", 14},
    {"a1 rook gone", "r3k2r/8/8/8/8/8/8/4K2R w KQkq -", "", 13},
    {"black king moved", "r4k1r/8/8/8/8/8/8/R3K2R w KQkq -", "", 3},
    {"h8 rook gone", "r3k3/8/8/8/8/8/8/R3K2R w KQkq -", "", 11},
    {"a8 rook gone", "4k2r/8/8/8/8/8/8/R3K2R w KQkq -", "", 7},
    {"a black rook in a white corner", "r3k2r/8/8/8/8/8/8/r3K2R w KQkq -", "", 13},
    {"two white kings", "4k3/8/8/8/8/8/8/3KK3 w - -", "Jede Seite braucht genau einen König.", 0},
    {"white pawn on the eighth rank", "P3k3/8/8/8/8/8/8/4K3 w - -",
     "Auf der ersten und der letzten Reihe darf kein Bauer stehen.", 0},
    {"black pawn on the first rank", "4k3/8/8/8/8/8/8/4K2p w - -",
     "Auf der ersten und der letzten Reihe darf kein Bauer stehen.", 0},
};

TEST(PositionCheckHomeSquares, RefusesWhatCannotBePlayedAndDropsRightsThePiecesDoNotAllow) {
  for (const Case& c : kCases) {
    std::string error;
    auto position = ParseFen(c.fen, error);
    ASSERT_TRUE(position) << c.what << ": " << error;
    const auto checked = CheckPosition(*position);
    const auto* fault = std::get_if<PositionFault>(&checked);
    EXPECT_EQ(fault ? GermanText(*fault) : std::string(), c.problem) << c.what;
    // A refused row has no position to compare, so its 0 is not looked at.
    if (!fault) { EXPECT_EQ(std::get<FenPosition>(checked).castling, c.castling) << c.what; }
  }
}

}  // namespace
}  // namespace kalvoran::notation

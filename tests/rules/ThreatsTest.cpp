// Threatened pieces: the side to move's pieces that the opponent can take with gain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/Threats.h"
#include "tests/rules/GameSetup.h"

namespace kalvoran::rules {
namespace {

struct Case {
  const char* what;
  const char* fen;
  // Square names in the order ThreatenedPieces returns them, since the vectors are compared
  // element by element.
  std::vector<std::string> threatened;
};

// A piece counts when a legal capture wins it outright or, if it can be retaken, when it is worth
// more than its attacker. The bishop on b5 therefore threatens the rook on d3 although the c2 pawn
// guards it, but not a knight there. Only the first recapture is weighed: with the rook on d8 also
// bearing on d3, the guarded knight still stays off the list. Pins count for both sides, so a
// pinned attacker threatens nothing and a pinned defender guards nothing.
const Case kCases[] = {
    {"the start: nothing", "startpos", {}},
    {"an undefended knight attacked by a pawn", "4k3/8/8/3p4/4N3/8/8/4K3 w - -", {"e4"}},
    {"a defended knight attacked by a knight", "4k3/8/3n4/8/4N3/3P4/8/4K3 w - -", {}},
    {"a defended rook attacked by a cheaper bishop", "4k3/8/8/1b6/8/3R4/2P5/4K3 w - -", {"d3"}},
    // Knight and bishop are worth the same: neither gains on the other while it is defended.
    {"a defended bishop attacked by a knight", "4k3/8/3n4/8/4B3/3P4/8/4K3 w - -", {}},
    {"a defended knight attacked by a bishop", "4k3/8/8/1b6/8/3N4/2P5/4K3 w - -", {}},
    {"queen against queen, each defended by its king", "3qk3/8/8/8/8/8/8/3QK3 w - -", {}},
    {"an undefended pawn, black to move", "4k3/8/3p4/8/4N3/8/8/4K3 b - -", {"d6"}},
    {"the opponent's pieces are not listed", "4k3/8/3p4/8/4N3/8/8/4K3 w - -", {}},
    {"a pinned attacker cannot take", "4k3/8/8/4n3/8/3B4/8/4RK2 w - -", {}},
    {"the same attacker unpinned", "4k3/8/8/4n3/8/3B4/8/5K2 w - -", {"d3"}},
    {"a king in check is not listed", "4k3/8/8/8/8/8/3q4/4K3 w - -", {}},
    {"the only defender may not recapture (pinned)", "2r1k3/8/8/1b6/8/3N4/2P5/2K5 w - -", {"d3"}},
    {"the same defender free", "3rk3/8/8/1b6/8/3N4/2P5/2K5 w - -", {}},
    {"two pieces at once", "4k3/8/8/8/2p5/1N1N4/8/4K3 w - -", {"b3", "d3"}},
};

TEST(ThreatenedPieces, ByTheRuleOfGain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ChessGame game;
    testing::SetUpFen(game, c.fen);
    // A copy taken after the setup, so any change ThreatenedPieces made to the position or the
    // side to move would show.
    const ChessGame before(game);
    std::vector<std::string> shown;
    for (const Square square : ThreatenedPieces(game)) shown.push_back(SquareName(square));
    EXPECT_EQ(shown, c.threatened);
    EXPECT_EQ(game.Position(), before.Position()) << "the game is only read";
    EXPECT_EQ(game.WhiteToMove(), before.WhiteToMove());
  }
}

}  // namespace
}  // namespace kalvoran::rules

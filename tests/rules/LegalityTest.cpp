/*
 * Checks the rules by asking a ChessGame for its verdict on single moves. SetUpFen loads a
 * position, Legal asks about a move written as two squares, and Play makes moves where the history
 * matters. The table test gives each row its own game. The tests after it put several questions to
 * one game, so there the order of calls counts: a set-up, played moves or a changed side to move
 * decides what the next question means.
 */
#include <gtest/gtest.h>

#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"

namespace kalvoran::rules {
namespace {

using testing::Legal;
using testing::Play;
using testing::SetUpFen;

// One question for the rules: the position, the move as origin and destination ("e2e4"), and the
// expected verdict. The text in why appears only in the failure message.
struct LegalityCase {
  const char* why;
  const char* fen;
  const char* move;
  bool legal;
};

// Handed to SetUpFen in the place of a FEN.
constexpr const char* kStart = "startpos";

// Many rows come in pairs that differ in one detail, so a failure points at a single rule. With
// the rook on h5, b5c6 en passant takes both pawns off the fifth rank and opens it to the king on
// a5; without the rook the same capture stands. The wrap row matters because h1 to a2 is 15 places
// back in the placement text, the same distance as a real knight jump of two ranks up and one file
// right. Keep both halves when changing a pair.
const LegalityCase kCases[] = {
    {"double step", kStart, "e2e4", true},
    {"knight", kStart, "g1f3", true},
    {"pawn three squares", kStart, "e2e5", false},
    {"bishop blocked by own pawn", kStart, "f1c4", false},
    {"castling through pieces", kStart, "e1g1", false},
    {"black is not to move", kStart, "e7e5", false},
    {"empty origin", kStart, "e4e5", false},
    {"onto own piece", kStart, "d1d2", false},
    {"from equals to", kStart, "g1g1", false},
    {"knight does not wrap around the board", "8/8/8/8/8/8/8/k6N w - -", "h1a2", false},
    {"knight from h1", "k7/8/8/8/8/8/8/7N w - -", "h1g3", true},
    {"rook captures the first enemy", "k7/8/8/8/r7/8/8/R6K w - -", "a1a4", true},
    {"rook cannot jump", "k7/8/8/r7/p7/8/8/R6K w - -", "a1a5", false},
    {"queen diagonal", "k7/8/8/8/8/8/8/Q6K w - -", "a1g7", true},
    {"queen not like a knight", "k7/8/8/8/8/8/8/Q6K w - -", "a1b3", false},
    {"pinned knight", "k7/8/8/8/4r3/8/4N3/4K3 w - -", "e2c3", false},
    {"pinned rook along the pin", "k7/8/8/8/4r3/8/4R3/4K3 w - -", "e2e4", true},
    {"pinned rook off the pin", "k7/8/8/8/4r3/8/4R3/4K3 w - -", "e2d2", false},
    {"king into check", "k7/8/8/8/8/8/r7/4K3 w - -", "e1e2", false},
    {"king next to king", "8/8/8/8/8/4k3/8/4K3 w - -", "e1e2", false},
    {"king into a pawn's attack from the west", "k7/8/8/8/8/3p4/8/4K3 w - -", "e1e2", false},
    {"king into a pawn's attack from the east", "k7/8/8/8/8/5p2/8/4K3 w - -", "e1e2", false},
    {"black king into a pawn's attack from the west", "4k3/8/3P4/8/8/8/8/K7 b - -", "e8e7", false},
    {"black king into a pawn's attack from the east", "4k3/8/5P2/8/8/8/8/K7 b - -", "e8e7", false},
    {"a pawn does not attack straight ahead", "k7/8/8/8/8/4p3/8/4K3 w - -", "e1e2", true},
    {"knight never two squares diagonally", "k7/8/8/8/8/8/8/K1N5 w - -", "c1e3", false},
    {"pawn forward onto a piece", "k7/8/8/8/4p3/4P3/8/K7 w - -", "e3e4", false},
    {"pawn captures diagonally", "k7/8/8/8/3p4/4P3/8/K7 w - -", "e3d4", true},
    {"pawn never sideways", "k7/8/8/8/8/3pP3/8/K7 w - -", "e3d3", false},
    {"pawn never backwards", "k7/8/8/8/8/4P3/8/K7 w - -", "e3e2", false},
    {"double step over a piece", "k7/8/8/8/8/4n3/4P3/K7 w - -", "e2e4", false},
    {"double step never changes file", kStart, "e2f4", false},
    {"black double step never changes file", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", "d7c5", false},
    {"white pawn onto the last rank", "8/4P3/8/8/8/8/8/k6K w - -", "e7e8", true},
    {"black pawn onto the first rank", "K6k/8/8/8/8/8/4p3/8 b - -", "e2e1", true},
    {"en passant onto the named square", "k7/8/8/8/3pP3/8/8/K7 b - e3", "d4e3", true},
    {"no en passant without the square", "k7/8/8/8/3pP3/8/8/K7 b - -", "d4e3", false},
    {"en passant removes the checking pawn", "k7/8/8/3Pp3/5K2/8/8/8 w - e6", "d5e6", true},
    {"no en passant onto another square", "k7/8/8/3Pp3/5K2/8/8/8 w - -", "d5e6", false},
    {"en passant exposing the king on the rank", "7k/8/8/KPp4r/8/8/8/8 w - c6", "b5c6", false},
    {"the same capture without the rook", "7k/8/8/KPp5/8/8/8/8 w - c6", "b5c6", true},
    {"castle king side", "4k3/8/8/8/8/8/8/4K2R w K -", "e1g1", true},
    {"castle queen side", "4k3/8/8/8/8/8/8/R3K3 w Q -", "e1c1", true},
    {"castle without the right", "4k3/8/8/8/8/8/8/4K2R w Q -", "e1g1", false},
    {"castle without the rook", "4k3/8/8/8/8/8/8/4K1NR w K -", "e1g1", false},
    {"castle with a knight in the corner", "4k3/8/8/8/8/8/8/4K2N w K -", "e1g1", false},
    {"castle out of check", "4k3/8/8/8/8/8/4r3/4K2R w K -", "e1g1", false},
    {"castle through an attacked square", "4k3/8/8/8/8/8/5r2/4K2R w K -", "e1g1", false},
    {"castle onto an attacked square", "4k3/8/8/8/8/8/6r1/4K2R w K -", "e1g1", false},
    {"attack on b1 allows queen side", "4k3/8/8/8/8/8/1r6/R3K3 w Q -", "e1c1", true},
    {"b1 must be empty", "4k3/8/8/8/8/8/8/RN2K3 w Q -", "e1c1", false},
    {"black castles queen side", "r3k3/8/8/8/8/8/8/4K3 b q -", "e8c8", true},
    {"black king cannot use white rights", "8/8/8/8/8/8/8/4k2R b K -", "e1g1", false},
    {"no black king: every black move refused", "8/8/8/8/8/8/p7/K7 b - -", "a2a1", false},
    {"no white king: never in check", "k7/8/8/8/8/8/8/R6r w - -", "a1a2", true},
    {"two white kings: only the first is guarded", "K7/8/8/8/8/8/8/1r2K3 w - -", "e1d1", true},
    {"square off the board", kStart, "e2e9", false},
};

// A failed row does not stop the loop, so one run reports all the wrong verdicts.
TEST(Legality, TableOfCases) {
  for (const LegalityCase& c : kCases) {
    // A new game for each row keeps rights, en passant square and record from leaking into the
    // next.
    ChessGame game;
    SetUpFen(game, c.fen);
    EXPECT_EQ(Legal(game, c.move), c.legal) << c.why << " (" << c.fen << " " << c.move << ")";
  }
}

// Here the en passant square comes from a played move, where the table takes it from the FEN. The
// pawn passes over e3 on its way to e4, so e3 is the square to capture on.
TEST(Legality, EnPassantAfterADoubleStep) {
  ChessGame game;
  SetUpFen(game, "k7/8/8/8/3p4/8/4P3/K7 w - -");
  Play(game, {"e2e4"});
  EXPECT_EQ(game.EnPassant(), Square::E3);
  EXPECT_TRUE(Legal(game, "d4e3"));
  // The capture that would uncover the rank towards the black king is refused.
  SetUpFen(game, "8/8/8/8/R2p3k/8/4P3/K7 w - -");
  Play(game, {"e2e4"});
  // The capture empties d4 and e4 together, which leaves nothing between the rook on a4 and the
  // king on h4. Testing only the capturing pawn for a pin would miss this, as the pawn on e4 still
  // blocks the rank then.
  EXPECT_FALSE(Legal(game, "d4e3"));
}

TEST(Legality, OutOfRangeSquaresAreRefusedEverywhere) {
  ChessGame game;
  // None, the first value past h1, and one far beyond it.
  const Square bad[] = {Square::None, static_cast<Square>(65), static_cast<Square>(255)};
  for (Square s : bad) {
    // The other square is a usable one, so the refusal can only come from the bad value, whichever
    // side of the move it stands on.
    EXPECT_FALSE(game.IsLegalMove(s, Square::E4));
    EXPECT_FALSE(game.IsLegalMove(Square::E2, s));
    EXPECT_FALSE(game.ValidPawnMove(Square::E2, s));
    EXPECT_FALSE(game.ValidKnightMove(s, Square::F3));
    EXPECT_FALSE(game.ValidBishopMove(s, s));
    EXPECT_FALSE(game.ValidRookMove(Square::A1, s));
    EXPECT_FALSE(game.ValidQueenMove(s, Square::D1));
    EXPECT_FALSE(game.ValidKingMove(Square::E1, s));
    // False means "not attacked" here, so this is the quiet answer to a senseless question and not
    // a refused move.
    EXPECT_FALSE(game.WhiteKingAttackedAfter(s, s));
    EXPECT_FALSE(game.ExecuteMove(s, Square::E4));
  }
  // Checked after all the rounds: none of the failed ExecuteMove calls may have touched a piece.
  EXPECT_EQ(game.Position(), kStartPosition);
}

TEST(Legality, HasLegalMoveIgnoresRepetitionButIsLegalMoveDoesNot) {
  ChessGame game;
  // Both knights go out and back twice. The starting position thus stands at the beginning, after
  // four half-moves and after eight, which makes three times.
  Play(game, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"});
  EXPECT_TRUE(game.IsThreefoldRepetition());
  // The table accepts e2e4 from this same placement, so only the repetition can be the reason for
  // the refusal.
  EXPECT_FALSE(Legal(game, "e2e4"));
  EXPECT_TRUE(game.HasLegalMove());
}

// Each pawn stands on the last rank of its own direction, where a step forward would leave the
// board. The only straight step left is backwards, and that must be refused.
TEST(Legality, PawnsOnTheEdgeRanksDoNotBreakTheRules) {
  ChessGame game;
  SetUpFen(game, "P6k/8/8/8/8/8/8/p6K w - -");
  EXPECT_FALSE(Legal(game, "a8a7"));
  // The white king on h1 can still move, so the stuck pawn does not end the search for a move.
  EXPECT_TRUE(game.HasLegalMove());
  // Only the side changes; for Black, a1a2 is the backward step.
  game.SetWhiteToMove(false);
  EXPECT_FALSE(Legal(game, "a1a2"));
}

}  // namespace
}  // namespace kalvoran::rules

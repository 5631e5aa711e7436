// The static evaluation: folded value tables, king tables and pawn shields chosen from the
// root position, and the pawn-structure and rook-file terms.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ValueTables.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;
using enginetest::EngineAt;

struct EvalCase {
  const char* name;
  const char* fen;
  int expected;
};
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// Worked values (kings on e1/e8 read −5 from KingEndTable whenever the opponent has at
// most 1400 in pieces).
constexpr EvalCase kEvals[] = {
    {"startWhite", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0},
    {"startBlack", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -", 0},
    // e4: pawn 108, isolated −30, passed +216.
    {"passedE4White", "4k3/8/8/8/4P3/8/8/4K3 w - -", 294},
    {"passedE4Black", "4k3/8/8/8/4P3/8/8/4K3 b - -", -294},
    // e5: pawn 112, isolated −30, passed +224.
    {"passedE5White", "4k3/8/8/4P3/8/8/8/4K3 w - -", 306},
    // c2 (100) and c3 (103): each doubled −5, isolated −30, passed +200 / +206.
    {"doubledIsolated", "4k3/8/8/8/8/2P5/2P5/4K3 w - -", 539},
    // A pawn on a neighbouring file stops a passed pawn as one on its own file does. e4: 108,
    // isolated −30; d7: 80, isolated −30; neither passed.
    {"neighbourFileStopsPassedPawn", "4k3/3p4/8/8/4P3/8/8/4K3 w - -", 28},
    // b7 is two files away: both passed. e4: 108 − 30 + 216; b7: 100 − 30 + 200.
    {"distantFileLeavesBothPassed", "4k3/1p6/8/8/4P3/8/8/4K3 w - -", 24},
    // Own file: e4 (108) faces e6 (104); each isolated −20 only, neither passed.
    {"ownFileStopsPassedPawn", "4k3/8/4p3/8/4P3/8/8/4K3 w - -", 4},
    // Rook on an open file: 500 + 15.
    {"rookOpenFile", "4k3/8/8/8/8/8/8/R3K3 w - -", 515},
    // Rook with only a black pawn on its file: 500 + 10; the pawn a7: 100 − 30 + 200.
    {"rookHalfOpen", "4k3/p7/8/8/8/8/8/R3K3 w - -", 240},
};

class Evaluation : public testing::TestWithParam<EvalCase> {};

TEST_P(Evaluation, MatchesTheWorkedValue) {
  auto e = EngineAt(GetParam().fen);
  EXPECT_EQ(e->StaticEval(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Evaluation, testing::ValuesIn(kEvals),
                         [](const testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

TEST(ValueTables, KingTableFollowsTheOpponentsPiecesAbove1400) {
  // Queen + rook = 1400: end table. Queen + rook + knight = 1700: middle table.
  auto endgame = EngineAt("r2qk3/8/8/8/8/8/8/4K3 w - -");
  auto middlegame = EngineAt("rn1qk3/8/8/8/8/8/8/4K3 w - -");
  for (int s = 0; s < 64; ++s) {
    EXPECT_EQ(endgame->PieceSquareValue[White][King][s], KingEndTable[static_cast<std::size_t>(s)]);
    EXPECT_EQ(middlegame->PieceSquareValue[White][King][s], KingMiddleTable[static_cast<std::size_t>(s)]);
    // White has no pieces: Black's king keeps the end table, read mirrored.
    EXPECT_EQ(middlegame->PieceSquareValue[Black][King][s], KingEndTable[static_cast<std::size_t>(s ^ 56)]);
  }
  auto start = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  EXPECT_EQ(start->PieceSquareValue[White][King][60], KingMiddleTable[60]);
  EXPECT_EQ(start->PieceSquareValue[Black][King][4], KingMiddleTable[60]);
}

TEST(ValueTables, CastledKingShieldsItsPawns) {
  auto e = EngineAt("rn1qk2r/8/8/8/8/8/5PPP/6K1 w - -");
  for (int s : {53, 54, 55}) EXPECT_EQ(e->PieceSquareValue[White][Pawn][s], 120) << s;  // f2 g2 h2
  EXPECT_EQ(e->PieceSquareValue[White][Pawn][50], 100);                                 // c2: no queen-side shield
  EXPECT_EQ(e->PieceSquareValue[White][Pawn][45], 113);                                 // f3: 3 + 10

  auto black = EngineAt("1k6/ppp5/8/8/8/8/8/RN1QK2R b - -");                              // Black castled long
  for (int s : {8, 9, 10}) EXPECT_EQ(black->PieceSquareValue[Black][Pawn][s], 120) << s;  // a7 b7 c7
  EXPECT_EQ(black->PieceSquareValue[Black][Pawn][13], 100);                               // f7

  auto center = EngineAt("rn1qk2r/8/8/8/8/8/3PPP2/3K4 w - -");  // king on d: no shield
  EXPECT_EQ(center->PieceSquareValue[White][Pawn][52], 80);     // e2: −20

  auto endgame = EngineAt("4k3/8/8/8/8/8/5PPP/6K1 w - -");  // no shield in the end table
  EXPECT_EQ(endgame->PieceSquareValue[White][Pawn][54], 100);

  // The files that count as castled: c and f, the innermost of each wing.
  auto onC = EngineAt("rn1qk2r/8/8/8/8/8/PPP5/2K5 w - -");
  for (int s : {48, 49, 50}) EXPECT_EQ(onC->PieceSquareValue[White][Pawn][s], 120) << s;  // a2 b2 c2
  auto onF = EngineAt("rn1qk2r/8/8/8/8/8/5PPP/5K2 w - -");
  for (int s : {53, 54, 55}) EXPECT_EQ(onF->PieceSquareValue[White][Pawn][s], 120) << s;  // f2 g2 h2

  // With two kings the first in square order (b1 before g1) is the one shielded.
  auto twoKings = EngineAt("rn1qk2r/8/8/8/8/8/PP3PPP/1K4K1 w - -");
  EXPECT_EQ(twoKings->PieceSquareValue[White][Pawn][48], 120);  // a2
  EXPECT_EQ(twoKings->PieceSquareValue[White][Pawn][53], 100);  // f2
}

TEST(ValueTables, SideWithoutKingGetsNoShield) {
  auto e = EngineAt("rn1qk2r/8/8/8/8/8/PPP5/8 w - -");
  for (int s : {48, 49, 50}) EXPECT_EQ(e->PieceSquareValue[White][Pawn][s], 100) << s;
}

TEST(ValueTables, ChoiceIsFixedAtTheRootWhileThePositionChanges) {
  // Black's queen, rook and knight (1700): White's king reads the middle table. Taking the
  // knight leaves 1400, yet the tables built at the root stay as they are.
  auto e = EngineAt("r3k2q/8/8/8/8/2nQ4/8/4K3 w - -");
  ASSERT_EQ(e->PieceSquareValue[White][King][60], KingMiddleTable[60]);
  ASSERT_TRUE(enginetest::Play(*e, "d3c3"));
  EXPECT_EQ(e->PieceSquareValue[White][King][60], KingMiddleTable[60]);
}

TEST(Evaluation, RunningSumsAgreeWithACountFromScratch) {
  // After a line of moves (captures, a pawn capture changing files, a promotion) StaticEval
  // equals that of a fresh engine loaded with the same squares and the same tables.
  auto e = EngineAt("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const char* line[] = {"e2a6", "b4c3", "d2c3", "e6d5", "e4d5", "h3g2", "f3f6", "g2h1q"};
  for (const char* m : line) ASSERT_TRUE(enginetest::Play(*e, m)) << m;
  EXPECT_TRUE(enginetest::Consistent(*e));

  char board[66] = {};
  for (int s = 0; s < 64; ++s) {
    const int owner = e->OwnerAt(s);
    const char letter = owner == Empty ? ' ' : "pnbrqk"[e->KindAt(s)];
    board[s + 1] = owner == White ? static_cast<char>(letter - 32) : letter;
  }
  auto fresh = std::make_unique<ChessEngine>();
  std::copy(&e->PieceSquareValue[0][0][0], &e->PieceSquareValue[0][0][0] + 2 * 6 * 64,
            &fresh->PieceSquareValue[0][0][0]);
  fresh->LoadPosition(board, e->SideToMove() == White, 0, 0);
  EXPECT_EQ(e->StaticEval(), fresh->StaticEval());
}

}  // namespace

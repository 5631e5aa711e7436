// Positions and lines the engine does not expect: they must never index outside the
// tables and never hang. The choices: pawns on the first or last rank are left out,
// castling rights without their king and rook at home are dropped, an en-passant square
// no double step can have made is dropped, a side without a king is never in check and
// has no pawn shield, with several kings the first in square order counts, and a line
// that reaches the last ply or fills the move stack ends with the static value.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/MoveText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;
using enginetest::EngineAt;

TEST(Loading, PawnsOnTheFirstOrLastRankAreLeftOut) {
  auto e = EngineAt("P3k2p/8/8/8/8/8/8/p3K2P w - -");
  for (int s : {0, 7, 56, 63}) {
    EXPECT_EQ(e->OwnerAt(s), Empty) << s;
    EXPECT_EQ(e->KindAt(s), NoKind) << s;
  }
  EXPECT_TRUE(enginetest::Consistent(*e));
}

TEST(Loading, CastlingRightsNeedTheirKingAndRookAtHome) {
  EXPECT_EQ(EngineAt("4k3/8/8/8/8/8/8/4K3 w KQkq -")->CastleRights(), 0);
  EXPECT_EQ(EngineAt("r3k2r/8/8/8/8/8/8/4K3 w KQkq -")->CastleRights(), 4 | 8);
  EXPECT_EQ(EngineAt("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -")->CastleRights(), 15);
  EXPECT_EQ(EngineAt("r3k2r/8/8/8/8/8/8/R4RK1 w KQkq -")->CastleRights(), 4 | 8);
  EXPECT_EQ(EngineAt("r3k1r1/8/8/8/8/8/8/r3K2R w KQkq -")->CastleRights(), 1 | 8);
}

TEST(Loading, EnPassantSquareMustFollowADoubleStep) {
  EXPECT_EQ(EngineAt("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6")->EnPassantSquare(), 21);
  EXPECT_EQ(EngineAt("rnbqkbnr/pppp1ppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3")->EnPassantSquare(), 44);
  // Wrong rank for the side to move, no pawn beyond it, an occupied square, off the ranks.
  EXPECT_EQ(EngineAt("rnbqkbnr/pppp1ppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3")->EnPassantSquare(), -1);
  EXPECT_EQ(EngineAt("rnbqkbnr/pppp1ppp/8/8/4p3/8/PPPPPPPP/RNBQKBNR w KQkq e6")->EnPassantSquare(), -1);
  EXPECT_EQ(EngineAt("rnbqkbnr/pppp1ppp/4n3/4p3/8/8/PPPPPPPP/RNBQKB1R w KQkq e6")->EnPassantSquare(), -1);
  EXPECT_EQ(EngineAt("4k3/8/8/8/8/8/8/4K3 w - e1")->EnPassantSquare(), -1);
  EXPECT_EQ(EngineAt("4k3/8/8/8/8/8/8/4K3 b - h8")->EnPassantSquare(), -1);
}

struct OddCase {
  const char* name;
  const char* fen;
};
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

constexpr OddCase kOdd[] = {
    {"pawnsOnEdgeRanks", "P3k3/8/8/8/8/8/8/4K2p w KQkq e3"},
    {"rightsWithoutPieces", "4k3/8/8/8/8/8/8/4K3 b KQkq -"},
    {"noKings", "8/8/8/3q4/8/8/3Q4/8 w - -"},
    {"noKingToMove", "4k3/8/8/8/8/8/3PPP2/3Q4 w - -"},
    {"severalKings", "k6k/8/8/8/8/8/8/K6K w - -"},
    {"opponentInCheck", "4k3/4R3/8/8/8/8/8/4K3 w - -"},
    {"emptyBoard", "8/8/8/8/8/8/8/8 w - -"},
    {"manyQueens", "qqq1k3/qqq5/8/8/8/8/5QQQ/3K1QQQ w - -"},
};

class OddPosition : public testing::TestWithParam<OddCase> {};

TEST_P(OddPosition, SearchesSoundlyAndUnwinds) {
  auto e = std::make_unique<ChessEngine>();
  enginetest::Search(*e, GetParam().fen, 3);
  auto loaded = EngineAt(GetParam().fen);
  EXPECT_EQ(enginetest::Take(*e), enginetest::Take(*loaded));
  EXPECT_GE(e->RootScore, -10000);
  EXPECT_LE(e->RootScore, 10000);
  EXPECT_LE(e->LineLength[0], MaxPly);
  EXPECT_FALSE(e->MoveStackFull);
}

INSTANTIATE_TEST_SUITE_P(Table, OddPosition, testing::ValuesIn(kOdd),
                         [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

// Shuffles knights back and forth until `plies` moves have been made, generating at every
// ply as the search does (so each ply's list follows the one before).
void Shuffle(ChessEngine& e, int plies) {
  const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < plies; ++i) ASSERT_TRUE(enginetest::Play(e, cycle[i % 4])) << i;
}

TEST(LineLimit, SearchNearTheLastPlyEndsItsLinesThere) {
  auto e = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  Shuffle(*e, 60);
  const auto before = enginetest::Take(*e);
  const int value = e->SearchNode(-10000, 10000, 6);
  EXPECT_GE(value, -10000);
  EXPECT_LE(value, 10000);
  EXPECT_EQ(enginetest::Take(*e), before);
  EXPECT_GT(e->LineLength[60], 60);
  EXPECT_LE(e->LineLength[60], MaxPly);
}

TEST(LineLimit, LastPlyIsALeafValuedStatically) {
  auto e = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  Shuffle(*e, MaxPly - 1);
  ASSERT_EQ(e->CurrentPly(), MaxPly - 1);
  const int eval = e->StaticEval();
  EXPECT_EQ(e->SearchCaptures(-10000, 10000), eval);
  EXPECT_EQ(e->SearchNode(eval + 1, eval + 50, 4), eval + 1);  // bounded by the window
  EXPECT_EQ(e->LineLength[MaxPly - 1], MaxPly - 1);
  // No further move fits in the line.
  e->GenerateAllMoves();
  ASSERT_GT(e->PlyEnd[MaxPly - 1], e->PlyFirst[MaxPly - 1]);
  EXPECT_FALSE(e->DoMove(e->MoveStack[e->PlyFirst[MaxPly - 1]].Move));
  EXPECT_EQ(e->CurrentPly(), MaxPly - 1);
}

TEST(MoveSlots, GeneratorStopsAtTheEndOfTheStack) {
  auto e = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  e->PlyFirst[0] = MoveSlots - 6;
  e->GenerateAllMoves();
  EXPECT_EQ(e->PlyEnd[0], MoveSlots);
  EXPECT_TRUE(e->MoveStackFull);
  // The first six moves made it, in their usual order.
  EXPECT_EQ(MoveText(e->MoveStack[MoveSlots - 6].Move), "a2a3");
}

TEST(MoveSlots, SearchWithoutRoomEndsTheLineStatically) {
  auto e = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  e->PlyFirst[0] = MoveSlots - 6;
  EXPECT_EQ(e->SearchNode(-50, 50, 3), 0);  // the start position is level
  EXPECT_FALSE(e->MoveStackFull);
  EXPECT_EQ(e->CurrentPly(), 0);

  auto k = EngineAt("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const int eval = k->StaticEval();
  k->PlyFirst[0] = MoveSlots - 1;  // room for one of its eight captures
  EXPECT_EQ(k->SearchCaptures(-10000, 10000), eval);
  EXPECT_FALSE(k->MoveStackFull);
}

}  // namespace

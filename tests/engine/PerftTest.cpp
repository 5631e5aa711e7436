// Leaf counts of the engine's own generator and DoMove/UndoMove against published values.
// The whole table takes about two seconds under the sanitizers; bench-engine-perft times
// the deep rows and checks them again.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/EngineTestSupport.h"

namespace {

// Each table row becomes one test that loads a FEN, lets the engine count the leaves at a fixed
// depth and compares the total. The position is snapshotted before the count and compared after
// it, so an unbalanced make and undo shows even when the total is right.
struct PerftCase {
  const char* name;
  const char* fen;
  int depth;
  std::uint64_t leaves;
};
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
constexpr const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
// Tests en passant captures that expose a king along a rank: after c7c5, b5xc6 would empty b5 and
// c5 and open the line from the rook on h5 to the king on a5, so it must be refused.
constexpr const char* kRookEnding = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -";
constexpr const char* kPromotions = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
constexpr const char* kDiscovered = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";

// Only moves that DoMove accepts count as leaves: start1 expects 20 although the generator lists
// 22 entries there, two of them blocked castlings.
constexpr PerftCase kCases[] = {
    {"start1", kStart, 1, 20},
    {"start3", kStart, 3, 8902},
    {"start4", kStart, 4, 197281},
    {"start5", kStart, 5, 4865609},
    {"kiwipete2", kKiwipete, 2, 2039},
    {"kiwipete3", kKiwipete, 3, 97862},
    {"kiwipete4", kKiwipete, 4, 4085603},
    {"rookEnding4", kRookEnding, 4, 43238},
    {"rookEnding5", kRookEnding, 5, 674624},
    {"promotions3", kPromotions, 3, 9467},
    {"promotions4", kPromotions, 4, 422333},
    {"discovered3", kDiscovered, 3, 62379},
    {"discovered4", kDiscovered, 4, 2103487},
};

class Perft : public testing::TestWithParam<PerftCase> {};

TEST_P(Perft, MatchesPublishedLeafCount) {
  const PerftCase& c = GetParam();
  auto e = enginetest::EngineAt(c.fen);
  const auto before = enginetest::Take(*e);
  EXPECT_EQ(e->Perft(c.depth), c.leaves);
  EXPECT_FALSE(e->MoveStackFull);
  EXPECT_EQ(enginetest::Take(*e), before) << "perft left the position changed";
}

INSTANTIATE_TEST_SUITE_P(Table, Perft, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PerftCase>& info) { return info.param.name; });

// The last ply is counted, not made, yet counts its nodes as if each move had been made: a
// perft's node count is the sum of the leaf counts of every depth up to its own.
TEST(PerftNodes, EachPositionOfTheTreeCountsOnce) {
  auto e = enginetest::EngineAt(kStart);
  ASSERT_EQ(e->NodeCount, 0u);
  ASSERT_EQ(e->Perft(3), 8902u);
  EXPECT_EQ(e->NodeCount, 20u + 400u + 8902u);
}

}  // namespace

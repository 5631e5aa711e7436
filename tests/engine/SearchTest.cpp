// The search: results it must give (mate and stalemate scores, the chosen move), the
// move ordering machinery, the stop request, and the signature of the whole tree.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <thread>

#include "engine/BenchPositions.h"
#include "engine/MoveText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;
using enginetest::EngineAt;
using enginetest::Search;
using enginetest::SearchedEngine;

// Node count, chosen move and score of every bench position searched to depth 5. Their
// total is the engine's signature: any change to generation order, ordering scores, the
// boost, extensions or evaluation changes it. Speed work must leave it untouched.
struct SignatureRow {
  const char* bestMove;
  int score;
  std::uint64_t nodes;
};
constexpr SignatureRow kSignatureRows[] = {
    {"e2a6", -10, 2154821}, {"b1c3", 14, 213042},  {"d4c6", 10, 151119}, {"c1d2", 31, 129749},
    {"c3d5", 46, 351744},   {"c6a5", -37, 326703}, {"e2e4", 25, 38331},
};
constexpr std::uint64_t kSignature = 3365509;
static_assert(std::size(kSignatureRows) == BenchPositions.size(), "one signature row per bench position");

TEST(Search, SignatureOfTheBenchPositionsAtDepth5) {
  // Each search on a fresh engine, as schach-tool does: a reused engine would start from
  // the previous search's line and grow a different tree.
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < BenchPositions.size(); ++i) {
    auto e = SearchedEngine(BenchPositions[i].fen, 5);
    EXPECT_EQ(MoveText(e->LineTable[0][0]), kSignatureRows[i].bestMove) << BenchPositions[i].fen;
    EXPECT_EQ(e->RootScore, kSignatureRows[i].score) << BenchPositions[i].fen;
    EXPECT_EQ(e->NodeCount, kSignatureRows[i].nodes) << BenchPositions[i].fen;
    total += e->NodeCount;
  }
  EXPECT_EQ(total, kSignature);
}

// Positions full of checks: replies to a check by en passant, in double check, by promotion
// (which also blocks), and checks all through the tree. The trees were taken from the engine
// as it was before the replies to a check got a list of their own; they must stay the same.
struct CheckTreeRow {
  const char* fen;
  int depth;
  const char* bestMove;
  int score;
  std::uint64_t nodes;
};
constexpr CheckTreeRow kCheckTrees[] = {
    {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3", 6, "e4d3", 333, 11516},
    {"8/8/8/4k3/2p1p3/8/1P1P4/K7 w - -", 6, "b2b3", -42, 3016},  // d2d4+ answered by exd3
    {"4k3/8/8/8/8/8/4r3/R3K2r w - -", 6, "e1e2", -510, 22374},
    {"r3K3/1P6/8/8/8/8/8/4k3 w - -", 6, "b7a8q", 905, 175715},
    {"r1bqk2r/pppp1Bpp/2n2n2/2b1p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -", 5, "e8f7", 196, 291217},
    {"3r2k1/5ppp/8/8/1Q6/8/5PPP/3q2K1 w - -", 6, "b4e1", -9998, 75686},
};

TEST(Search, TreesFullOfChecksAreUnchanged) {
  for (const auto& row : kCheckTrees) {
    auto e = SearchedEngine(row.fen, row.depth);
    EXPECT_EQ(MoveText(e->LineTable[0][0]), row.bestMove) << row.fen;
    EXPECT_EQ(e->RootScore, row.score) << row.fen;
    EXPECT_EQ(e->NodeCount, row.nodes) << row.fen;
  }
}

TEST(Search, MateInOneIsFoundAtDepthOneAndScores9999) {
  auto e = SearchedEngine("6k1/5ppp/8/8/8/8/8/R5K1 w - -", 1);
  EXPECT_EQ(MoveText(e->LineTable[0][0]), "a1a8");
  EXPECT_EQ(e->RootScore, 9999);
  EXPECT_EQ(e->LineLength[0], 1);
}

TEST(Search, AMateScoresByItsDistanceAtEveryDepth) {
  // Found inside the full-width search from depth 2 on, in the capture search at depth 1:
  // either way the mate one ply from the root scores 10000 − 1.
  for (int depth = 1; depth <= 4; ++depth) {
    auto e = SearchedEngine("6k1/5ppp/8/8/8/8/8/R5K1 w - -", depth);
    EXPECT_EQ(MoveText(e->LineTable[0][0]), "a1a8") << depth;
    EXPECT_EQ(e->RootScore, 9999) << depth;
  }
}

TEST(Search, HangingQueenIsTakenAtDepthOne) {
  auto e = SearchedEngine("4k3/8/8/3q4/4P3/8/8/4K3 w - -", 1);
  EXPECT_EQ(MoveText(e->LineTable[0][0]), "e4d5");
}

TEST(Search, OfEqualResultsTheMoveSearchedFirstStays) {
  // Ke1-d2, -e2 and -f2 all score −10 (Black's king on d5 reads 10 in its table, White's
  // on the second rank 0); d2 is generated and so searched first.
  auto e = SearchedEngine("8/8/8/3k4/8/8/8/4K3 w - -", 1);
  EXPECT_EQ(MoveText(e->LineTable[0][0]), "e1d2");
  EXPECT_EQ(e->RootScore, -10);
}

TEST(Search, NoLegalMoveAtTheRootLeavesTheResultAsItWas) {
  const char* stalemate = "7k/5Q2/6K1/8/8/8/8/8 b - -";
  auto fresh = SearchedEngine(stalemate, 3);
  EXPECT_EQ(fresh->LineTable[0][0], 0u);  // the all-zero move of a zero-filled engine
  EXPECT_EQ(MoveText(fresh->LineTable[0][0]), "a8a8");
  EXPECT_EQ(fresh->RootScore, 0);
  EXPECT_EQ(fresh->NodeCount, 0u);

  auto e = SearchedEngine("4k3/8/8/3q4/4P3/8/8/4K3 w - -", 2);
  const EngineMove previous = e->LineTable[0][0];
  Search(*e, stalemate, 3);
  EXPECT_EQ(e->LineTable[0][0], previous);

  Search(*e, "R5k1/5ppp/8/8/8/8/8/6K1 b - -", 2);  // mated: scores −10000 at ply 0
  EXPECT_EQ(e->RootScore, -10000);
  EXPECT_EQ(e->LineTable[0][0], previous);
}

TEST(Search, CaptureSearchInCheckTriesEveryEvasionAndFindsMate) {
  auto mated = EngineAt("R5k1/5ppp/8/8/8/8/8/6K1 b - -");
  EXPECT_EQ(mated->SearchCaptures(-10000, 10000), -10000);
  // In check with a quiet way out: no standing pat, the evasion is searched.
  auto check = EngineAt("R5k1/6pp/8/8/8/8/8/6K1 b - -");
  const int value = check->SearchCaptures(-10000, 10000);
  EXPECT_GT(value, -10000);
  EXPECT_EQ(MoveText(check->LineTable[0][0]), "g8f7");
}

// In check the search lists only the replies that can answer it. A pawn's double step may
// block a check only across an empty square: each bishop move here mates because the
// blocking double step would jump a piece; with the middle square free it is the one reply.
TEST(Search, ADoubleStepBlocksACheckOnlyAcrossAnEmptySquare) {
  struct MateInOne {
    const char* fen;
    const char* move;
  };
  const MateInOne mates[] = {
      {"3bkb2/1p2pp2/1P6/8/8/1B6/8/7K w - -", "b3a4"},
      {"3bkb2/1p2pp2/1N6/8/8/1B6/8/7K w - -", "b3a4"},
      {"7k/8/1b6/8/8/1p6/1P2PP2/3BKB2 b - -", "b6a5"},
  };
  for (const MateInOne& m : mates) {
    auto e = SearchedEngine(m.fen, 1);  // one ply: the reply is not on a line followed
    EXPECT_EQ(MoveText(e->LineTable[0][0]), m.move) << m.fen;
    EXPECT_EQ(e->RootScore, 9999) << m.fen;
  }
  auto blocked = SearchedEngine("3bkb2/1p2pp2/8/8/B7/8/8/7K b - -", 2);
  EXPECT_EQ(MoveText(blocked->LineTable[0][0]), "b7b5");
}

TEST(Search, PickNextMoveTakesTheHighestScoreEarliestFirstBySwapping) {
  auto e = EngineAt("4k3/8/8/8/8/8/8/4K3 w - -");
  ASSERT_EQ(e->CurrentPly(), 0);
  e->PlyFirst[0] = 0;
  e->PlyEnd[0] = 4;
  const int scores[] = {5, 7, 7, 3};
  for (int i = 0; i < 4; ++i) e->MoveStack[i] = {PackMove(i, 10 + i, 0, 0), scores[i]};
  e->PickNextMove(0);  // the first 7 (slot 1) changes place with slot 0
  e->PickNextMove(1);  // slots 1…3 now hold 5, 7, 3: the 7 from slot 2 comes up
  e->PickNextMove(2);
  const int expectedFrom[] = {1, 2, 0, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(MoveFrom(e->MoveStack[i].Move), expectedFrom[i]) << i;
}

TEST(Search, BoostRaisesThePreviousLinesMoveByItsSquaresOnly) {
  auto e = EngineAt("1n2k3/P7/8/8/8/8/8/4K3 w - -");
  e->LineTable[0][0] = PackMove(8, 1, 4, 49);  // a7xb8=Q from an earlier line
  e->GenerateAllMoves();
  e->FollowingLine = true;
  e->BoostLineMove();
  EXPECT_TRUE(e->FollowingLine);
  // The knight promotion is generated first and carries the boost.
  EXPECT_EQ(e->MoveStack[0].Score, 1000010 + 10000000);
  EXPECT_EQ(e->MoveStack[3].Score, 1000040);

  e->LineTable[0][0] = PackMove(60, 44, 0, 0);  // e1e3: not in the list
  e->GenerateAllMoves();
  e->BoostLineMove();
  EXPECT_FALSE(e->FollowingLine);
  for (int i = e->PlyFirst[0]; i < e->PlyEnd[0]; ++i) EXPECT_LT(e->MoveStack[i].Score, 10000000);
}

TEST(Search, SuccessCountsStartFromZeroAndGrowWithSuccess) {
  auto e = std::make_unique<ChessEngine>();
  e->SuccessCount[0][0] = 12345;
  Search(*e, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 3);
  EXPECT_EQ(e->SuccessCount[0][0], 0);
  int total = 0;
  for (const auto& row : e->SuccessCount)
    for (int v : row) total += v;
  EXPECT_GT(total, 0);
}

TEST(Search, StopRequestSkipsEveryIteration) {
  auto e = SearchedEngine("4k3/8/8/3q4/4P3/8/8/4K3 w - -", 1);
  const EngineMove previous = e->LineTable[0][0];
  e->StopRequested = true;
  Search(*e, "6k1/5ppp/8/8/8/8/8/R5K1 w - -", 4);
  EXPECT_EQ(e->NodeCount, 0u);
  EXPECT_EQ(e->LineTable[0][0], previous);
  EXPECT_EQ(e->SearchNode(-10000, 10000, 3), 0);
}

TEST(Search, StopRequestFromAnotherThreadUnwindsTheSearch) {
  const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
  auto e = std::make_unique<ChessEngine>();
  std::thread searcher([&] { Search(*e, fen, 8); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  e->StopRequested = true;
  searcher.join();
  // Unwound completely: back at the root with the loaded position.
  auto loaded = EngineAt(fen);
  EXPECT_EQ(e->CurrentPly(), 0);
  EXPECT_EQ(enginetest::Take(*e), enginetest::Take(*loaded));
}

TEST(Search, StopRequestAlsoEndsACaptureSearchThatWouldRunForHours) {
  // Thirty queens: even depth 1 sets off a capture search of astronomical size.
  const char* fen = "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - -";
  auto e = std::make_unique<ChessEngine>();
  std::thread searcher([&] { Search(*e, fen, 1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  e->StopRequested = true;
  searcher.join();
  EXPECT_EQ(enginetest::Take(*e), enginetest::Take(*EngineAt(fen)));
}

}  // namespace

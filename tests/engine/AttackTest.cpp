// The attack test looks outward from the target square with square sets. It must answer
// exactly as trying every piece of the attacker with its own steps would; that slow
// definition is written out here and compared on every square of many positions.
#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;

bool AttackedByTrying(const ChessEngine& e, int target, int by) {
  for (int s = 0; s < 64; ++s) {
    if (e.OwnerAt(s) != by) continue;
    const int kind = e.KindAt(s);
    if (kind == Pawn) {
      const int left = by == White ? s - 9 : s + 7;
      const int right = by == White ? s - 7 : s + 9;
      if ((FileOf(s) != 0 && left == target) || (FileOf(s) != 7 && right == target)) return true;
      continue;
    }
    for (int d = 0; d < StepCount[kind]; ++d) {
      int cur = s;
      for (;;) {
        const int next = Board120[Board120Index[cur] + StepTable[kind][d]];
        if (next < 0) break;
        if (next == target) return true;
        if (e.OwnerAt(next) != Empty || !SlidingKind[kind]) break;
        cur = next;
      }
    }
  }
  return false;
}

bool InCheckByScanning(const ChessEngine& e, int side) {
  for (int s = 0; s < 64; ++s)
    if (e.OwnerAt(s) == side && e.KindAt(s) == King) return AttackedByTrying(e, s, side ^ 1);
  return false;
}

int CompareEverywhere(ChessEngine& e, int depth) {
  for (int by = White; by <= Black; ++by) {
    for (int t = 0; t < 64; ++t)
      if (e.SquareAttacked(t, by) != AttackedByTrying(e, t, by)) {
        ADD_FAILURE() << "square " << t << " by " << by << " at ply " << e.CurrentPly();
        return 1;
      }
    EXPECT_EQ(e.SideInCheck(by), InCheckByScanning(e, by));
  }
  int positions = 1;
  if (depth == 0) return positions;
  e.GenerateAllMoves();
  const int ply = e.CurrentPly();
  for (int i = e.PlyFirst[ply]; i < e.PlyEnd[ply]; ++i) {
    if (!e.DoMove(e.MoveStack[i].Move)) continue;
    positions += CompareEverywhere(e, depth - 1);
    e.UndoMove();
  }
  return positions;
}

TEST(Attack, AgreesWithTryingEveryPieceOnEverySquare) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      // Several kings and queens, and a side without a king.
      "k6k/8/2Q5/8/5q2/8/8/K6K w - -",
      "8/8/8/3q4/8/8/3Q4/8 w - -",
  };
  for (const char* fen : fens) {
    auto e = enginetest::EngineAt(fen);
    EXPECT_GT(CompareEverywhere(*e, 2), 10) << fen;
  }
}

TEST(Attack, SideWithoutKingIsNeverInCheckAndSeveralKingsCountTheFirst) {
  auto noKing = enginetest::EngineAt("4k3/8/8/8/8/8/8/r7 w - -");
  EXPECT_FALSE(noKing->SideInCheck(White));
  noKing->GenerateAllMoves();
  EXPECT_EQ(noKing->PlyEnd[0], 0);  // no pieces, no moves, no failure

  // Kings on b8 and h1; only b8 (first in square order) matters, and it is safe.
  auto twoKings = enginetest::EngineAt("1K6/8/8/8/8/8/8/r6K w - -");
  EXPECT_FALSE(twoKings->SideInCheck(White));
  auto firstAttacked = enginetest::EngineAt("rK6/8/8/8/8/8/8/7K w - -");
  EXPECT_TRUE(firstAttacked->SideInCheck(White));
}

}  // namespace

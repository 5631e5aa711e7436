// Making and taking back moves: castling refusals, rights, en passant, promotion and the
// promise that every DoMove/UndoMove pair (and every refused DoMove) leaves no trace.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/MoveText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;
using enginetest::EngineAt;
using enginetest::FindInList;
using enginetest::Take;

// Each test sets up a position from a FEN, snapshots it with Take, makes a move and compares
// snapshots after UndoMove or after a refusal. UndoMove follows only an accepted move, because a
// refused one has already been put back. Squares are indices from 0 on a8 to 63 on h1. Castling
// runs from a table, and the last test walks whole trees recursively.
struct CastleCase {
  const char* name;
  const char* fen;
  const char* move;
  bool allowed;
};
void PrintTo(const CastleCase& c, std::ostream* os) { *os << c.name; }

// Attacks matter only on the king's own squares: an attacked rook on h1 or an attacked b1 is
// allowed, while an attacked f1, g1, d1 or c8 refuses the move. b1 must still be empty, since the
// rook crosses it.
constexpr CastleCase kCastles[] = {
    {"kingSideFree", "4k3/8/8/8/8/8/8/4K2R w K -", "e1g1", true},
    {"inCheck", "4k3/8/8/8/8/8/4r3/4K2R w K -", "e1g1", false},
    {"f1Occupied", "4k3/8/8/8/8/8/8/4KB1R w K -", "e1g1", false},
    {"g1Occupied", "4k3/8/8/8/8/8/8/4K1NR w K -", "e1g1", false},
    {"f1Attacked", "4kr2/8/8/8/8/8/8/4K2R w K -", "e1g1", false},
    {"g1Attacked", "4k1r1/8/8/8/8/8/8/4K2R w K -", "e1g1", false},
    {"rookAttacked", "4k2r/8/8/8/8/8/8/4K2R w K -", "e1g1", true},
    {"queenSideFree", "4k3/8/8/8/8/8/8/R3K3 w Q -", "e1c1", true},
    {"b1AttackedIsFine", "1r2k3/8/8/8/8/8/8/R3K3 w Q -", "e1c1", true},
    {"b1Occupied", "4k3/8/8/8/8/8/8/RN2K3 w Q -", "e1c1", false},
    {"d1Attacked", "3rk3/8/8/8/8/8/8/R3K3 w Q -", "e1c1", false},
    {"blackKingSide", "4k2r/8/8/8/8/8/8/4K3 b k -", "e8g8", true},
    {"blackQueenSide", "r3k3/8/8/8/8/8/8/4K3 b q -", "e8c8", true},
    {"c8Attacked", "r3k3/8/8/8/8/8/8/2R1K3 b q -", "e8c8", false},
};

class Castling : public testing::TestWithParam<CastleCase> {};

TEST_P(Castling, IsRefusedOnlyThroughOrOutOfCheckOrWhenBlocked) {
  const CastleCase& c = GetParam();
  auto e = EngineAt(c.fen);
  e->GenerateAllMoves();
  // The generator lists castling from the rights alone, so the refused cases are found in the list
  // too and DoMove decides.
  const EngineMove castle = FindInList(*e, c.move).Move;
  const auto before = Take(*e);
  ASSERT_EQ(e->DoMove(castle), c.allowed);
  if (!c.allowed) {
    EXPECT_EQ(Take(*e), before) << "a refused castling must leave the rook at home";
    return;
  }
  const int to = MoveTo(castle);
  // 62 is g1 and 6 is g8. For g1 the rook goes from 63 to 61; for c1, which is 58, it goes from 56
  // to 59.
  const bool kingSide = to == 62 || to == 6;
  const int rookTo = kingSide ? to - 1 : to + 1;
  const int rookFrom = kingSide ? to + 1 : to - 2;
  EXPECT_EQ(e->KindAt(to), King);
  EXPECT_EQ(e->KindAt(rookTo), Rook);
  EXPECT_EQ(e->OwnerAt(rookFrom), Empty);
  EXPECT_TRUE(enginetest::Consistent(*e));
  e->UndoMove();
  EXPECT_EQ(Take(*e), before);
}

INSTANTIATE_TEST_SUITE_P(Table, Castling, testing::ValuesIn(kCastles),
                         [](const testing::TestParamInfo<CastleCase>& info) { return info.param.name; });

// The rights are bits: 1 for K, 2 for Q, 4 for k and 8 for q. Each move is taken back before the
// next, so every step starts from 15: h1h8 clears 1 and 4 and leaves 10, a1a2 clears only 2 and
// leaves 13.
TEST(MakeMove, RightsFallWithTheirKingOrRook) {
  auto e = EngineAt("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  ASSERT_TRUE(enginetest::Play(*e, "h1h8"));  // takes the rook on h8: K and k go
  EXPECT_EQ(e->CastleRights(), 2 | 8);
  e->UndoMove();
  ASSERT_TRUE(enginetest::Play(*e, "e1e2"));  // the king leaves: K and Q go
  EXPECT_EQ(e->CastleRights(), 4 | 8);
  e->UndoMove();
  ASSERT_TRUE(enginetest::Play(*e, "a1a2"));
  EXPECT_EQ(e->CastleRights(), 1 | 4 | 8);
  e->UndoMove();
  EXPECT_EQ(e->CastleRights(), 15);
}

TEST(MakeMove, PromotionPlacesTheNewKindAndUndoBringsThePawnBack) {
  auto e = EngineAt("1n2k3/P7/8/8/8/8/8/4K3 w - -");
  const auto before = Take(*e);
  // The pawn goes from 8 (a7) to 1 (b8) and takes a knight there, so undo has to restore both
  // pieces.
  ASSERT_TRUE(enginetest::Play(*e, "a7b8r"));
  EXPECT_EQ(e->KindAt(1), Rook);
  EXPECT_EQ(e->OwnerAt(1), White);
  EXPECT_EQ(e->OwnerAt(8), Empty);
  EXPECT_TRUE(enginetest::Consistent(*e));
  e->UndoMove();
  EXPECT_EQ(Take(*e), before);
}

TEST(MakeMove, MoveLeavingTheKingAttackedIsRefusedWithoutTrace) {
  auto e = EngineAt("4k3/4r3/8/8/8/8/4B3/4K3 w - -");  // the bishop is pinned
  const auto before = Take(*e);
  EXPECT_FALSE(enginetest::Play(*e, "e2d3"));
  EXPECT_EQ(Take(*e), before);
  EXPECT_EQ(e->NodeCount, 0u);
  EXPECT_TRUE(enginetest::Play(*e, "e1d1"));
  EXPECT_EQ(e->NodeCount, 1u);
}

TEST(MakeMove, HandBuiltNonsenseIsRefusedWithoutTrace) {
  auto e = EngineAt("4k3/8/8/8/8/8/8/R3K3 w Q -");
  const auto before = Take(*e);
  const EngineMove nonsense[] = {
      PackMove(0, 0, 0, 0),                                         // a8a8: nothing to move
      PackMove(56, 60, 0, MoveCapture),                             // takes its own king
      PackMove(60, 200, 0, 0),                                      // off the board
      PackMove(56, 48, 7, MovePawn | MovePromotion),                // no such kind
      PackMove(56, 48, 0, MovePawn | MoveCapture | MoveEnPassant),  // no victim
      PackMove(60, 62, 0, MoveCastle),                              // no right-hand rook
  };
  for (const EngineMove m : nonsense) {
    EXPECT_FALSE(e->DoMove(m)) << MoveText(m);
    EXPECT_EQ(Take(*e), before) << MoveText(m);
  }

  // e5 takes "en passant" on d6, where a knight stands in front of the pawn on d5.
  auto occupied = EngineAt("4k3/8/3n4/3pP3/8/8/8/4K3 w - -");
  const auto untouched = Take(*occupied);
  const EngineMove ontoAPiece = PackMove(28, 19, 0, MovePawn | MoveCapture | MoveEnPassant);
  EXPECT_FALSE(occupied->DoMove(ontoAPiece));
  EXPECT_EQ(Take(*occupied), untouched);
}

// Makes every move of a tree and checks that each UndoMove, and each refused DoMove,
// restores the position exactly, and that the square sets never drift from the arrays.
void CheckRoundTrips(ChessEngine& e, int depth, int& visited) {
  ++visited;
  ASSERT_TRUE(enginetest::Consistent(e));
  if (depth == 0) return;
  e.GenerateAllMoves();
  const int ply = e.CurrentPly();
  const auto before = Take(e);
  // Child lists begin at PlyEnd[ply], so the recursion leaves this ply's entries in place and they
  // can still be read by index afterwards.
  for (int i = e.PlyFirst[ply]; i < e.PlyEnd[ply]; ++i) {
    if (e.DoMove(e.MoveStack[i].Move)) {
      CheckRoundTrips(e, depth - 1, visited);
      e.UndoMove();
    }
    ASSERT_EQ(Take(e), before) << "after " << MoveText(e.MoveStack[i].Move) << " at ply " << ply;
  }
}

TEST(MakeMove, EveryMoveTakenBackRestoresEverything) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
  };
  for (const char* fen : fens) {
    auto e = EngineAt(fen);
    int visited = 0;
    CheckRoundTrips(*e, 3, visited);
    // Guards against a walk that passes by checking nothing: an empty move list would leave the
    // count at 1.
    EXPECT_GT(visited, 100) << fen;
  }
}

}  // namespace

// Move lists: their order, flags and ordering scores, which decide the search tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MoveText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace kalvoran::engine;
using enginetest::CurrentList;
using enginetest::EngineAt;
using enginetest::FindInList;

std::vector<std::string> Texts(const ChessEngine& e) {
  std::vector<std::string> out;
  for (const auto& entry : CurrentList(e)) out.push_back(MoveText(entry.Move));
  return out;
}

TEST(MoveGeneration, PromotionWithCaptureGivesFourMovesKnightFirst) {
  auto e = EngineAt("1n2k3/P7/8/8/8/8/8/4K3 w - -");
  e->GenerateAllMoves();
  const auto list = CurrentList(*e);
  ASSERT_GE(list.size(), 8u);
  // a7xb8 first (captures come before the advance), then a7-a8.
  for (int k = 0; k < 4; ++k) {
    const EngineMove m = list[static_cast<std::size_t>(k)].Move;
    EXPECT_EQ(MoveFrom(m), 8);
    EXPECT_EQ(MoveTo(m), 1);
    EXPECT_EQ(MovePromotionKind(m), k + 1);
    EXPECT_EQ(MoveFlags(m), 49);
    EXPECT_EQ(list[static_cast<std::size_t>(k)].Score, 1000010 + 10 * k);
    const EngineMove a = list[static_cast<std::size_t>(k + 4)].Move;
    EXPECT_EQ(MoveText(a), std::string("a7a8") + "nbrq"[k]);
    EXPECT_EQ(MoveFlags(a), 48);
    EXPECT_EQ(list[static_cast<std::size_t>(k + 4)].Score, 1000010 + 10 * k);
  }
}

// A FEN rank of eight squares with the given letters at files a…h (' ' for empty).
std::string Rank(const std::string& squares) {
  std::string out;
  int empty = 0;
  for (char c : squares) {
    if (c == ' ') {
      ++empty;
      continue;
    }
    if (empty) out += static_cast<char>('0' + empty);
    empty = 0;
    out += c;
  }
  if (empty) out += static_cast<char>('0' + empty);
  return out;
}

TEST(MoveGeneration, PromotionsOnEveryFileForBothColours) {
  // A pawn one step from its last rank, with an enemy rook on each diagonal neighbour: four
  // promotions for the advance and four for each capture, and nothing that wraps the edge.
  for (int file = 0; file < 8; ++file) {
    for (const bool white : {true, false}) {
      std::string last(8, ' '), before(8, ' ');
      before[static_cast<std::size_t>(file)] = white ? 'P' : 'p';
      std::vector<int> targets = {file};
      for (const int side : {file - 1, file + 1}) {
        if (side < 0 || side > 7) continue;
        last[static_cast<std::size_t>(side)] = white ? 'r' : 'R';
        targets.push_back(side);
      }
      const std::string kings = "8/8/k7/7K";
      const std::string fen = white ? Rank(last) + "/" + Rank(before) + "/" + kings + "/8/8 w - -"
                                    : "8/8/" + kings + "/" + Rank(before) + "/" + Rank(last) + " b - -";
      auto e = EngineAt(fen);
      e->GenerateAllMoves();
      const std::string from = std::string(1, static_cast<char>('a' + file)) + (white ? "7" : "2");
      const auto countFromPawn = [&] {
        int count = 0;
        for (const auto& entry : CurrentList(*e)) {
          if (MoveText(entry.Move).substr(0, 2) != from) continue;
          ++count;
          EXPECT_TRUE(MoveFlags(entry.Move) & MovePromotion) << fen << " " << MoveText(entry.Move);
        }
        return count;
      };
      EXPECT_EQ(countFromPawn(), 4 * static_cast<int>(targets.size())) << fen;
      for (const int to : targets)
        for (const char kind : {'n', 'b', 'r', 'q'}) {
          const std::string text = from + static_cast<char>('a' + to) + (white ? "8" : "1") + kind;
          EXPECT_TRUE(enginetest::ListHas(*e, text)) << fen << " " << text;
        }
      // Promotions belong to the quiescence list too, advance and captures alike.
      e->GenerateCaptureMoves();
      EXPECT_EQ(countFromPawn(), 4 * static_cast<int>(targets.size())) << fen << " (captures only)";
    }
  }
}

TEST(MoveGeneration, LoneRookWalksItsStepsInTableOrder) {
  // Steps −10, −1, 1, 10: up the a-file, nothing to the west, then along the first rank.
  auto e = EngineAt("7k/8/8/8/8/7K/8/R7 w - -");
  e->GenerateAllMoves();
  const auto texts = Texts(*e);
  const std::vector<std::string> rook = {"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8",
                                         "a1b1", "a1c1", "a1d1", "a1e1", "a1f1", "a1g1", "a1h1"};
  ASSERT_GE(texts.size(), rook.size());
  // The king on h3 comes first in square order, the rook on a1 last.
  EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(rook.size()), texts.end()), rook);
}

TEST(MoveGeneration, KnightAndKingStepsFollowTheTable) {
  auto e = EngineAt("4k3/8/8/8/3N4/8/8/4K3 w - -");
  e->GenerateAllMoves();
  EXPECT_EQ(Texts(*e), (std::vector<std::string>{"d4c6", "d4e6", "d4b5", "d4f5", "d4b3", "d4f3", "d4c2", "d4e2", "e1d2",
                                                 "e1e2", "e1f2", "e1d1", "e1f1"}));
}

TEST(MoveGeneration, CaptureScoresPreferValuableVictimsAndCheapAttackers) {
  auto e = EngineAt("4k3/8/8/3q4/4P3/8/8/3QK3 w - -");
  e->GenerateAllMoves();
  EXPECT_EQ(FindInList(*e, "e4d5").Score, 1000040);  // pawn takes queen
  EXPECT_EQ(FindInList(*e, "d1d5").Score, 1000036);  // queen takes queen
  EXPECT_EQ(FindInList(*e, "e4e5").Score, 0);        // quiet: success count, still 0
  e->SuccessCount[36][28] = 7;
  e->GenerateAllMoves();
  EXPECT_EQ(FindInList(*e, "e4e5").Score, 7);
}

TEST(MoveGeneration, CastlingComesFromTheRightsAloneAfterThePieces) {
  // f1 is blocked, yet e1g1 is listed: DoMove decides. King side first, then queen side.
  auto e = EngineAt("r3k2r/8/8/8/8/8/8/R3KB1R w KQkq -");
  e->GenerateAllMoves();
  const auto texts = Texts(*e);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "e1g1");
  EXPECT_EQ(texts[texts.size() - 1], "e1c1");
  EXPECT_EQ(MoveFlags(FindInList(*e, "e1g1").Move), MoveCastle);
  EXPECT_EQ(FindInList(*e, "e1g1").Score, 0);
}

TEST(MoveGeneration, EnPassantComesLastWithItsFlagsAndScore) {
  auto e = EngineAt("4k3/p7/8/1P6/8/8/8/4K3 b - -");
  ASSERT_TRUE(enginetest::Play(*e, "a7a5"));
  EXPECT_EQ(e->MoveMadeAt(0) >> 24, 24u);  // double step
  EXPECT_EQ(e->EnPassantSquare(), 16);     // a6
  e->GenerateAllMoves();
  const auto list = CurrentList(*e);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(MoveText(list.back().Move), "b5a6");
  EXPECT_EQ(MoveFlags(list.back().Move), 21);
  EXPECT_EQ(list.back().Score, 1000060);
  ASSERT_TRUE(e->DoMove(list.back().Move));
  EXPECT_EQ(e->OwnerAt(24), Empty);  // a5
  EXPECT_EQ(e->KindAt(16), Pawn);    // a6
}

TEST(MoveGeneration, ListsOfPliesFollowEachOther) {
  auto e = EngineAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  e->GenerateAllMoves();
  EXPECT_EQ(e->PlyFirst[0], 0);
  EXPECT_EQ(e->PlyEnd[0], 22);  // 20 moves and two castlings, refused later by DoMove
  EXPECT_EQ(e->PlyFirst[1], 22);
  ASSERT_TRUE(e->DoMove(FindInList(*e, "e2e4").Move));
  e->GenerateCaptureMoves();
  EXPECT_EQ(e->PlyFirst[1], 22);
  EXPECT_EQ(e->PlyEnd[1], 22);  // no captures
  EXPECT_EQ(e->PlyFirst[2], 22);
}

// Visits every position of a tree `depth` plies deep, calling check at each.
template <typename Check>
void Walk(ChessEngine& e, int depth, Check& check) {
  check(e);
  if (depth == 0) return;
  e.GenerateAllMoves();
  const int ply = e.CurrentPly();
  for (int i = e.PlyFirst[ply]; i < e.PlyEnd[ply]; ++i) {
    if (!e.DoMove(e.MoveStack[i].Move)) continue;
    Walk(e, depth - 1, check);
    e.UndoMove();
  }
}

TEST(MoveGeneration, CaptureListIsTheAllMovesListCutToCapturesAndPromotions) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
  };
  int positions = 0;
  auto check = [&positions](ChessEngine& e) {
    ++positions;
    e.GenerateAllMoves();
    std::vector<MoveEntry> expected;
    for (const auto& m : CurrentList(e))
      if (MoveFlags(m.Move) & (MoveCapture | MovePromotion)) expected.push_back(m);
    e.GenerateCaptureMoves();
    const auto got = CurrentList(e);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Move, expected[i].Move);
      EXPECT_EQ(got[i].Score, expected[i].Score);
    }
  };
  for (const char* fen : fens) {
    auto e = EngineAt(fen);
    Walk(*e, 2, check);
  }
  EXPECT_GT(positions, 2000);
}

}  // namespace

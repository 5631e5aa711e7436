/*
 * Checks both directions between a move and its text. The reading tests hand a position and a
 * typed text to ReadTypedMove and look either at the move found, written back as coordinates, or
 * at the German sentence that refuses it. The writing test turns coordinates into a move and
 * compares what GermanSan makes of it. Each table row builds its own game from its position and
 * plays nothing, so rows can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include "board/notation/MoveText.h"
#include "tests/notation/NotationSetup.h"

namespace kalvoran::notation {
namespace {

using testing::GameAt;
using testing::MoveOf;

constexpr const char* kStart = "startpos";
// The pawn on e7 has an empty e8 ahead, so a single push covers each promotion spelling.
constexpr const char* kPromotion = "8/4P3/k7/8/8/8/8/K7 w - -";
// Both sides keep all rights with nothing between king and rooks, so the same position serves
// short and long castling.
constexpr const char* kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";

struct TypedCase {
  const char* fen;
  const char* text;
  const char* move;  // as "e7e8q"; the promotion letter only where the text names the piece
};

TEST(MoveText, ReadsGermanAndEnglishSanAndCoordinates) {
  const TypedCase cases[] = {
      {kStart, "Sf3", "g1f3"},
      {kStart, "Nf3", "g1f3"},
      {kStart, "g1f3", "g1f3"},
      {kStart, "g1-f3", "g1f3"},
      {kStart, "e4", "e2e4"},
      {kStart, " e4 ", "e2e4"},
      {"rnbqkbnr/p1pppppp/8/1p6/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", "Lxb5", "f1b5"},
      {"rnbqkbnr/p1pppppp/8/1p6/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", "Bxb5", "f1b5"},
      {"4k3/8/8/8/8/8/8/Q3K3 w - -", "Dd1", "a1d1"},
      {"3kr3/8/8/8/8/8/8/4R1K1 w - -", "Txe8+", "e1e8"},
      {"3kr3/8/8/8/8/8/8/4R1K1 w - -", "Rxe8", "e1e8"},
      {"3kr3/8/8/8/8/8/8/4R1K1 w - -", "e1xe8", "e1e8"},
      {kPromotion, "e8D", "e7e8q"},
      {kPromotion, "e8=D", "e7e8q"},
      {kPromotion, "e8=Q", "e7e8q"},
      {kPromotion, "e8=S", "e7e8n"},
      {kPromotion, "e8T", "e7e8r"},
      {kPromotion, "e8=L", "e7e8b"},
      {kPromotion, "e8B", "e7e8b"},
      {kPromotion, "e7e8q", "e7e8q"},
      {kPromotion, "e7e8n", "e7e8n"},
      {kPromotion, "e8", "e7e8"},
      {kPromotion, "e7e8", "e7e8"},
      {kCastling, "0-0", "e1g1"},
      {kCastling, "O-O", "e1g1"},
      {kCastling, "O-O-O", "e1c1"},
      {kCastling, "0-0-0", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "0-0", "e8g8"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "Sc6", "b8c6"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "exd6", "e5d6"},
      {"8/8/8/8/8/k7/3p4/7K b - -", "d1T", "d2d1r"},
      {"8/8/8/8/8/k7/3p4/7K b - -", "d2d1s", "d2d1n"},
  };
  // A text that is not found ends the test here, because its move would mean nothing; a wrong move
  // only marks its row and the loop goes on.
  for (const TypedCase& c : cases) {
    const TypedMove typed = ReadTypedMove(GameAt(c.fen), c.text);
    ASSERT_TRUE(typed.found) << c.text << ": " << typed.reason;
    EXPECT_EQ(CoordinateText(typed.move), c.move) << c.text;
  }
}

struct RefusedCase {
  const char* fen;
  const char* text;
  // The whole sentence, compared exactly: a text that reads as a move but cannot be played is
  // "nicht erlaubt", one that does not is "unbekannt". An ambiguous one lists each candidate with
  // the least that tells it apart: with queens on a5, a1 and e1, Dc3 gives D5c3 by rank, Dec3 by
  // file, and Da1c3 needs both.
  const char* reason;
};

TEST(MoveText, SaysInOneGermanSentenceWhyNothingIsPlayed) {
  const RefusedCase cases[] = {
      {"rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq -", "Sd2",
       "Zug „Sd2“ ist mehrdeutig: Sbd2 oder Sfd2."},
      {"8/7k/8/Q7/8/8/8/Q3Q2K w - -", "Dc3", "Zug „Dc3“ ist mehrdeutig: D5c3, Da1c3 oder Dec3."},
      {kStart, "Ke3", "Zug „Ke3“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "e2e5", "Zug „e2e5“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "e4D", "Zug „e4D“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "Sc6", "Zug „Sc6“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "0-0", "Zug „0-0“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "Txe8+", "Zug „Txe8+“ ist in dieser Stellung nicht erlaubt."},
      {kStart, "xyz", "Zug „xyz“ ist unbekannt."},
      {kStart, "Zf3", "Zug „Zf3“ ist unbekannt."},
      {kStart, "e9", "Zug „e9“ ist unbekannt."},
      {kStart, "E2E4", "Zug „E2E4“ ist unbekannt."},                             // squares in lower case
      {kStart, "g1--f3", "Zug „g1--f3“ ist in dieser Stellung nicht erlaubt."},  // one mark between squares at most
  };
  for (const RefusedCase& c : cases) {
    const TypedMove typed = ReadTypedMove(GameAt(c.fen), c.text);
    EXPECT_FALSE(typed.found) << c.text;
    EXPECT_EQ(typed.reason, c.reason) << c.text;
  }
}

TEST(MoveText, WritesSanWithGermanPieceLetters) {
  const struct {
    const char* fen;
    // Must name the promotion piece, since the expected text shows it: e7d8b becomes exd8=L.
    const char* move;
    const char* san;
  } cases[] = {
      {kStart, "g1f3", "Sf3"},
      {kStart, "e2e4", "e4"},
      {"rnbqkbnr/p1pppppp/8/1p6/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", "f1b5", "Lxb5"},
      {"3kr3/8/8/8/8/8/8/4R1K1 w - -", "e1e8", "Txe8+"},
      {"4k3/8/8/8/8/8/8/Q3K3 w - -", "a1d1", "Dd1"},
      {kPromotion, "e7e8r", "e8=T"},
      {"3r4/4P3/k7/8/8/8/8/K7 w - -", "e7d8b", "exd8=L"},
      {kCastling, "e1c1", "O-O-O"},
  };
  // GermanSan gets the position before the move; the capture and check marks in Txe8+ have to be
  // worked out from it.
  for (const auto& c : cases) EXPECT_EQ(GermanSan(GameAt(c.fen), MoveOf(c.move)), c.san) << c.move;
}

}  // namespace
}  // namespace kalvoran::notation

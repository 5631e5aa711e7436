/*
 * Checks short algebraic notation against concrete positions: text from WriteSan is compared with
 * a table and read back by ReadSan, looser spellings are only read, and text that names no single
 * legal move must fail with a fixed error. GameAt turns a FEN, or the word startpos, into a game,
 * and MoveOf turns coordinates such as e7e8n into a move. Moves that were read are compared
 * through CoordinateText, so both squares and the promotion letter are checked together.
 */
#include <gtest/gtest.h>

#include "board/notation/Fen.h"
#include "board/notation/San.h"
#include "tests/notation/NotationSetup.h"

namespace kalvoran::notation {
namespace {

using testing::GameAt;
using testing::MoveOf;

// In kSanCases, san is both the text expected from the writer and the input for the reader; in the
// table of loose forms it is input alone. A spelling the writer does not produce, such as 0-0,
// therefore belongs in the second table.
struct SanCase {
  const char* what;
  const char* fen;
  const char* move;
  const char* san;
};

// What stands before the target square depends on which like pieces could legally go there too.
// Rooks on a1 and f1 both reach d1, so the file decides: Rad1. Rooks on a5 and a1 share a file, so
// the rank does: R1a3. For a1b2 the queen on a3 shares the file and the one on c1 the rank, so
// both are needed: Qa1b2. A knight pinned on d2 is no rival, which leaves plain Nf3.
const SanCase kSanCases[] = {
    {"pawn step", "startpos", "e2e4", "e4"},
    {"knight", "startpos", "g1f3", "Nf3"},
    {"capture by a piece", "4k3/8/8/3p4/8/8/8/3RK3 w - -", "d1d5", "Rxd5"},
    {"disambiguation by file", "4k3/8/8/8/8/8/8/R4R1K w - -", "a1d1", "Rad1"},
    {"disambiguation by rank", "7k/8/8/R7/8/8/8/R6K w - -", "a1a3", "R1a3"},
    {"disambiguation by file and rank", "4k3/8/8/8/8/Q7/8/Q1Q4K w - -", "a1b2", "Qa1b2"},
    // Rivals on another file and another rank: the file is enough, and comes first.
    {"knights on other files and ranks", "rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq -", "b1d2",
     "Nbd2"},
    {"black knights on other files and ranks", "4k3/8/2n5/5n2/8/8/8/4K3 b - -", "c6d4", "Ncd4"},
    {"knights on one file", "4k3/8/8/6N1/8/8/8/4K1N1 w - -", "g1f3", "N1f3"},
    {"rooks on other files and ranks", "4k3/8/8/8/8/7R/4K3/R7 w - -", "h3h1", "Rhh1"},
    {"black rooks on one file", "r3k3/8/8/8/r7/8/8/4K3 b - -", "a4a6", "R4a6"},
    {"queens after promotion, the file", "4k3/8/8/8/8/8/8/Q2QK3 w - -", "a1b1", "Qab1"},
    {"queens after promotion, the rank", "4k3/8/8/8/Q7/8/8/Q3K3 w - -", "a4a3", "Q4a3"},
    {"three queens, file and rank", "8/7k/8/Q7/8/8/8/Q3Q2K w - -", "a1c3", "Qa1c3"},
    {"no disambiguation for a pinned rival", "4k3/8/8/8/1b6/8/3N4/4K1N1 w - -", "g1f3", "Nf3"},
    {"promotion", "8/4P3/k7/8/8/8/8/K7 w - -", "e7e8n", "e8=N"},
    {"promotion with capture", "3r4/4P3/k7/8/8/8/8/K7 w - -", "e7d8r", "exd8=R"},
    {"one of two pawns promotes onto a square", "2r4k/1P1P4/8/8/8/8/8/K7 w - -", "b7c8b", "bxc8=B"},
    {"black promotion with check", "8/8/8/8/8/8/1p6/3K3k b - -", "b2b1q", "b1=Q+"},
    {"white castles king side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", "O-O"},
    {"white castles queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1c1", "O-O-O"},
    {"black castles king side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8g8", "O-O"},
    {"black castles queen side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", "O-O-O"},
    {"white en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", "exd6"},
    {"black en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3", "d4e3", "dxe3"},
    {"check", "4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", "Ra8+"},
    {"mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3", "d8h4", "Qh4#"},
    {"king move next to castling squares", "4k3/8/8/8/8/8/8/4K2R w K -", "e1f1", "Kf1"},
};

TEST(San, WritesEachKindOfMoveAndReadsItBack) {
  for (const SanCase& c : kSanCases) {
    const rules::ChessGame game = GameAt(c.fen);
    const Move move = MoveOf(c.move);
    // Stops at a row whose position or move is itself mistaken, before the writer is asked about
    // it.
    ASSERT_TRUE(game.IsLegalMove(move.from, move.to)) << c.what;
    EXPECT_EQ(WriteSan(game, move), c.san) << c.what;
    std::string error;
    const auto read = ReadSan(game, c.san, error);
    ASSERT_TRUE(read) << c.what << ": " << error;
    EXPECT_EQ(CoordinateText(*read), c.move) << c.what;
  }
  // A promotion given without its piece is written as the queen it becomes by default.
  EXPECT_EQ(WriteSan(GameAt("8/4P3/k7/8/8/8/8/K7 w - -"), MoveOf("e7e8")), "e8=Q");
}

// The position outranks the marks in the text: Qh4+ is accepted for a mate, Ra8# for a mere check,
// and Rd5 without its x for a capture.
TEST(San, ReadsTheLooseFormsOfOtherPrograms) {
  const SanCase cases[] = {
      {"zeros for castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", "0-0"},
      {"zeros, long castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", "0-0-0"},
      {"promotion without =", "8/4P3/k7/8/8/8/8/K7 w - -", "e7e8q", "e8Q"},
      {"promotion letter in lower case", "8/4P3/k7/8/8/8/8/K7 w - -", "e7e8n", "e8=n"},
      {"superfluous disambiguation", "startpos", "b1c3", "Nb1c3"},
      {"superfluous file", "startpos", "g1f3", "Ngf3"},
      {"en passant marked", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", "exd6 e.p."},
      {"check mark on a mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3", "d8h4", "Qh4+"},
      {"mate mark on a check", "4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", "Ra8#"},
      {"no check mark", "4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", "Ra8"},
      {"annotation", "startpos", "e2e4", "e4!?"},
      {"capture without x", "4k3/8/8/3p4/8/8/8/3RK3 w - -", "d1d5", "Rd5"},
      {"capture marked with a colon", "4k3/8/8/3p4/8/8/8/3RK3 w - -", "d1d5", "R:d5"},
      {"long form with a hyphen", "startpos", "g1f3", "Ng1-f3"},
  };
  for (const SanCase& c : cases) {
    std::string error;
    const auto read = ReadSan(GameAt(c.fen), c.san, error);
    ASSERT_TRUE(read) << c.what << ": " << error;
    EXPECT_EQ(CoordinateText(*read), c.move) << c.what;
  }
}

// The error tells the cases apart: no legal move fits (illegal), more than one fits (ambiguous),
// or the text is no move at all (unreadable). With pawns on b7 and d7, xc8=Q fits both, while bxc8
// would name one. The messages are compared word for word, so rewording one in the reader means
// changing this table.
TEST(San, RefusesWhatNamesNoSingleLegalMove) {
  const struct {
    const char* fen;
    const char* san;
    const char* error;
  } cases[] = {
      {"startpos", "e5", "illegal move"},                              // no pawn gets there
      {"startpos", "Zz9", "unreadable move"},                          // no move at all
      {"startpos", "Ke2", "illegal move"},                             // blocked
      {"4k3/8/8/8/8/8/8/R4R1K w - -", "Rd1", "ambiguous move"},        // two rooks
      {"8/4P3/k7/8/8/8/8/K7 w - -", "e8", "promotion piece missing"},  // promotion piece missing
      {"2r4k/1P1P4/8/8/8/8/8/K7 w - -", "xc8=Q", "ambiguous move"},    // two pawns
      {"startpos", "e4=Q", "no promotion here"},                       // no promotion there
      {"r3k2r/8/8/8/8/8/8/R3K2R w - -", "O-O", "illegal move"},        // no right
      {"4k3/8/8/8/8/8/8/4K2R w K -", "Kg1", "illegal move"},           // castling is written O-O
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadSan(GameAt(c.fen), c.san, error)) << c.san;
    EXPECT_EQ(error, c.error) << c.san;
  }
}

}  // namespace
}  // namespace kalvoran::notation

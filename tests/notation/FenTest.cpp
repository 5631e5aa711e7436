#include <gtest/gtest.h>

#include "board/notation/Fen.h"
#include "tests/notation/NotationSetup.h"

namespace kalvoran::notation {
namespace {

using rules::Square;

using testing::GameAt;
using testing::Play;

TEST(Fen, ReadsEveryField) {
  std::string error;
  const auto p = ParseFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 7 31", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->placement.substr(0, 8), "r   k  r");
  EXPECT_EQ(p->placement.substr(24, 8), "   pP   ");
  EXPECT_TRUE(p->whiteToMove);
  EXPECT_EQ(p->castling, rules::CanStillCastle::WhiteKingSide | rules::CanStillCastle::BlackQueenSide);
  EXPECT_EQ(p->enPassant, rules::SquareIndex(Square::D6));
  EXPECT_EQ(p->halfMoveClock, 7);
  EXPECT_EQ(p->fullMoveNumber, 31);
  EXPECT_EQ(WriteFen(*p), "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 7 31");
  // Counters that are no count are read as the start's: a clock of 0, move 1.
  for (const char* counters : {"-3 0", "x -2", "0 -1"}) {
    const auto q = ParseFen(std::string("4k3/8/8/8/8/8/8/4K3 w - - ") + counters, error);
    ASSERT_TRUE(q) << counters;
    EXPECT_EQ(q->halfMoveClock, 0) << counters;
    EXPECT_EQ(q->fullMoveNumber, 1) << counters;
  }
  // Each castling right alone is read as itself.
  for (const char* rights : {"K", "Q", "k", "q"}) {
    const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + rights + " - 0 1";
    EXPECT_EQ(WriteFen(GameAt(fen)), fen);
  }
}

TEST(Fen, RefusesWhatIsNoPositionWithAGermanReason) {
  const struct {
    const char* fen;
    const char* german;  // after "Die Stellung (FEN) ist ungültig: "
  } cases[] = {
      {"", "Der Text enthält keine Stellung."},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP", "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern."},
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
       "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern."},
      {"8/8/8/8/8/8/8/7 w", "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern."},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w", "Das Zeichen „X“ ist keine Figur."},
      {"8/8/8/8/8/8/8/8 x", "Am Zug ist „w“ (Weiß) oder „b“ (Schwarz)."},
      {"8/8/8/8/8/8/8/8 w KX", "Die Rochaderechte sind nicht lesbar."},
      {"8/8/8/8/8/8/8/8 w - e9", "Das En-passant-Feld ist kein Feld des Bretts."},
      {"8/8/8/8/8/8/8/8 w - E3", "Das En-passant-Feld ist kein Feld des Bretts."},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseFen(c.fen, error)) << c.fen;
    EXPECT_EQ(GermanFenMessage(error), std::string("Die Stellung (FEN) ist ungültig: ") + c.german) << c.fen;
  }
}

// Written FENs: the fields from the game, the counters from its record.
TEST(Fen, WritesThePositionAndTheCountersTheRecordImplies) {
  // The half-move clock restarts at a pawn move or capture, and the move number rises after
  // Black's move. In the fourth row d8d5 captures and sets the clock to 0, b1c3 makes it 1, and
  // two full moves are over: "1 3". Starts without counters begin at 0 and 1.
  struct Case {
    const char* start;
    std::vector<std::string> moves;
    const char* expected;
  } const cases[] = {
      {"startpos", {}, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"startpos", {"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"startpos", {"g1f3", "g8f6", "f3g1"}, "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2"},
      {"startpos",
       {"e2e4", "d7d5", "e4d5", "d8d5", "b1c3"},
       "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 3"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", {"e1g1", "a8b8"}, "1r2k2r/8/8/8/8/8/8/R4RK1 w k - 2 2"},
      {"4k3/8/8/8/8/8/8/4K3 b - -", {"e8d8"}, "3k4/8/8/8/8/8/8/4K3 w - - 1 2"},
  };
  for (const Case& c : cases) {
    rules::ChessGame game = GameAt(c.start);
    Play(game, c.moves);
    EXPECT_EQ(WriteFen(game), c.expected) << c.start;
    rules::ChessGame again = GameAt(c.expected);
    // The expected text read back must give the same board, rights and en-passant square; the
    // counters are not compared here.
    EXPECT_EQ(again.Position(), game.Position()) << c.expected;
    EXPECT_EQ(again.CastlingAllowed(), game.CastlingAllowed()) << c.expected;
    EXPECT_EQ(again.EnPassant(), game.EnPassant()) << c.expected;
  }
}

// Whatever rights the game holds (CastlingAllowed is written as it is given), a FEN names only
// those whose king and rook stand on their squares.
TEST(Fen, NamesOnlyRightsWhoseKingAndRookStand) {
  const struct {
    const char* placement;  // board as the game holds it, all four rights set
    const char* castling;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R", "KQkq"}, {"r3k2B/8/8/8/8/8/8/R3K2R", "KQq"},  // the rook on h8 taken
      {"r3k2r/8/8/8/8/8/8/1R2K2R", "Kkq"},                                      // the rook off a1
      {"r2k3r/8/8/8/8/8/8/R3K2R", "KQ"},                                        // the black king off e8
      {"4k3/8/8/8/8/8/8/4K3", "-"},
  };
  for (const auto& c : cases) {
    rules::ChessGame game = GameAt(std::string(c.placement) + " w - -");
    // Set only after loading, since the FEN says "-". The game then claims rights its pieces may
    // not back, and WriteFen has to filter them.
    game.SetCastlingAllowed(rules::CanStillCastle::All);
    EXPECT_EQ(WriteFen(game), std::string(c.placement) + " w " + c.castling + " - 0 1") << c.placement;
  }
}

}  // namespace
}  // namespace kalvoran::notation

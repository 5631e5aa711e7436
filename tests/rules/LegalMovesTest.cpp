/*
 * Checks the legal-move list against IsLegalMove, the rule that judges a single pair of squares. A
 * shared helper compares the two on hand-picked positions and along generated games, and also
 * checks the order of the list and its per-target form. Agreement alone would not notice an error
 * common to both, so another test pins some positions to written-out moves. The remaining test
 * ties HasLegalMove to whether the list is empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"

namespace kalvoran::rules {
namespace {

using testing::Play;
using testing::SetUpFen;

struct Position {
  const char* what;
  const char* fen;
  std::vector<std::string> moves;  // played from the FEN first
};

// No expected moves are stored, so boards that no real game reaches can be included, such as one
// without a black king. In the case that plays e2e4, taking en passant would clear both d4 and e4
// and open the fourth rank from the rook on a4 to the king on h4.
const Position kPositions[] = {
    {"start", "startpos", {}},
    {"a crowded middle game", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {}},
    {"the same, black to move", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq -", {}},
    {"white castles both sides", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", {}},
    {"black castles both sides", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", {}},
    {"castling through an attacked square", "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq -", {}},
    {"castling out of check", "4k3/8/8/8/8/8/4r3/R3K2R w KQ -", {}},
    {"castling rights without the king at home", "4k3/8/8/8/8/8/8/R2K3R w KQ -", {}},
    {"en passant", "k7/8/8/3Pp3/8/8/8/K7 w - e6", {}},
    {"en passant against a pinned pawn", "7k/8/8/KPp4r/8/8/8/8 w - c6", {}},
    {"en passant after a double step, pinned on the rank", "8/8/8/8/R2p3k/8/4P3/K7 w - -", {"e2e4"}},
    {"an en-passant square set on the mover's own side", "k7/8/8/8/8/8/3P4/K7 w - e3", {}},
    {"promotions, quiet and capturing", "1r5k/P7/8/8/8/8/8/K7 w - -", {}},
    {"black promotions", "k7/8/8/8/8/8/p7/1R5K b - -", {}},
    {"two pawns promote onto one square", "2r4k/1P1P4/8/8/8/8/8/K7 w - -", {}},
    {"pinned knight and bishop", "k7/8/8/8/4r3/8/4N3/2b1K3 w - -", {}},
    {"check evasions: block, capture, step aside", "4k3/4r3/8/8/8/8/3N4/4K2R w K -", {}},
    {"double check: only the king moves", "4k3/4r3/8/8/8/5n2/8/R3K3 w Q -", {}},
    {"mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", {}},
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - -", {}},
    {"threefold repetition ends the game",
     "startpos",
     {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}},
    {"no black king", "8/8/8/8/8/8/p7/K7 b - -", {}},
    {"two white kings", "K7/8/8/8/8/8/8/1r2K3 w - -", {}},
    {"pawns on the edge ranks", "P6k/8/8/8/8/8/8/p6K w - -", {}},
};

using Pair = std::pair<Square, Square>;

std::set<Pair> PairsIsLegalMoveAccepts(const ChessGame& game) {
  std::set<Pair> pairs;
  // Squares are numbered 1 to 64. Trying 0 and 65 as well makes a pair just off the board show up
  // as a difference if it were accepted.
  for (int f = 0; f <= 65; ++f)
    for (int t = 0; t <= 65; ++t)
      if (game.IsLegalMove(static_cast<Square>(f), static_cast<Square>(t)))
        pairs.emplace(static_cast<Square>(f), static_cast<Square>(t));
  return pairs;
}

// Looks up the piece on the from square, so the game must still be in the position the move was
// listed for. Testing both end ranks is enough for either colour, since pawns move only forward.
bool ReachesLastRank(const ChessGame& game, const Move& move) {
  const char piece = game.PieceAt(move.from);
  return (piece == 'P' || piece == 'p') && (RankOfSquare(move.to) == 8 || RankOfSquare(move.to) == 1);
}

// The same pairs as IsLegalMove, ordered by from, then to; a promotion once per piece in the order
// q r b n, every other move once without a piece. The list to one target is that part of it.
void ExpectListAgreesWithIsLegalMove(const ChessGame& game, const std::string& what) {
  const std::vector<Move> moves = game.LegalMoves();
  std::set<Pair> listed;
  // The set folds the four entries of a promotion into one pair, because IsLegalMove knows only
  // squares. The loop further down checks the entries one by one.
  for (const Move& move : moves) listed.emplace(move.from, move.to);
  EXPECT_EQ(listed, PairsIsLegalMoveAccepts(game)) << what;
  for (int t = 1; t <= 64; ++t) {
    const Square to = SquareFromIndex(t);
    std::vector<Move> expected;
    for (const Move& move : moves)
      if (move.to == to) expected.push_back(move);
    // Compared as vectors, so the order must match too, and a target that no piece reaches must
    // give an empty list.
    EXPECT_EQ(game.LegalMovesTo(to), expected) << what << ", to " << SquareName(to);
  }

  // The body advances i itself: by one for an ordinary move, by four for a promotion. In a list
  // that starts a7a8q, a7a8r, a7a8b, a7a8n, the next group begins at index 4.
  for (std::size_t i = 0; i < moves.size();) {
    const Move& first = moves[i];
    // The previous entry is the last of its group, so strictly smaller pairs prove the order and
    // also rule out a pair listed twice.
    if (i > 0) { EXPECT_LT(Pair(moves[i - 1].from, moves[i - 1].to), Pair(first.from, first.to)) << what; }
    if (!ReachesLastRank(game, first)) {
      EXPECT_EQ(first.promotion, '\0') << what << ": " << SquareName(first.from) << SquareName(first.to);
      ++i;
      continue;
    }
    for (const char piece : {'q', 'r', 'b', 'n'}) {
      // A promotion group cut short at the end of the list would otherwise be read past the end.
      ASSERT_LT(i, moves.size()) << what;
      EXPECT_EQ(moves[i], (Move{first.from, first.to, piece})) << what;
      ++i;
    }
  }
}

TEST(LegalMoves, AgreeWithIsLegalMoveInTheListedOrder) {
  for (const Position& p : kPositions) {
    ChessGame game;
    SetUpFen(game, p.fen);
    Play(game, p.moves);
    ExpectListAgreesWithIsLegalMove(game, p.what);
  }
}

TEST(LegalMoves, NamedPositionsGiveTheirKnownMoves) {
  const struct {
    const char* what;
    const char* fen;
    std::vector<std::string> moves;
    // Squares count from the eighth rank down and from the a-file across, so the king on e1 lists
    // f2 before d1 and f1. In the pinned case b5c6 is missing because it would empty b5 and c5 and
    // open the fifth rank to the rook on h5.
    std::vector<std::string> expected;  // from, to and promotion letter, in the list's order
  } cases[] = {
      {"promotions first by target, then q r b n",
       "1r5k/P7/8/8/8/8/8/K7 w - -",
       {},
       {"a7a8q", "a7a8r", "a7a8b", "a7a8n", "a7b8q", "a7b8r", "a7b8b", "a7b8n", "a1a2"}},
      {"en passant against a pinned pawn is missing",
       "7k/8/8/KPp4r/8/8/8/8 w - c6",
       {},
       {"a5a6", "a5b6", "a5a4", "b5b6"}},
      {"double check", "4k3/4r3/8/8/8/5n2/8/R3K3 w Q -", {}, {"e1f2", "e1d1", "e1f1"}},
      {"mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", {}, {}},
      {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - -", {}, {}},
      {"threefold repetition", "startpos", {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, {}},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    Play(game, c.moves);
    std::vector<std::string> listed;
    for (const Move& move : game.LegalMoves()) {
      std::string text = SquareName(move.from) + SquareName(move.to);
      if (move.promotion != '\0') text += move.promotion;
      listed.push_back(text);
    }
    EXPECT_EQ(listed, c.expected) << c.what;
  }
}

TEST(LegalMoves, HasLegalMoveSaysWhetherTheListHasAny) {
  for (const Position& p : kPositions) {
    ChessGame game;
    SetUpFen(game, p.fen);
    Play(game, p.moves);
    // Past the repetition that ends the game the list is empty, while HasLegalMove, which
    // decides mate and stalemate, still sees the moves of the position.
    const bool expected = game.IsThreefoldRepetition() || !game.LegalMoves().empty();
    // In the repetition case the expected value is simply true, which holds because the repeated
    // position is the start position with all its moves.
    EXPECT_EQ(game.HasLegalMove(), expected) << p.what;
  }
}

// Games of moves drawn from the list (a fixed sequence of numbers), checked against IsLegalMove
// at every position they pass.
TEST(LegalMoves, AgreeWithIsLegalMoveAlongPlayedGames) {
  // A fixed start value gives the same games on each run. It is set outside the loop over the
  // games, so each game continues the sequence instead of repeating the first.
  std::uint32_t state = 12345;
  auto next = [&state] {
    // Unsigned arithmetic wraps at 32 bits by definition. The lowest bits of such a generator
    // repeat after short cycles, so the shift drops eight of them before the remainder is taken.
    state = state * 1664525U + 1013904223U;
    return state >> 8;
  };
  for (int g = 0; g < 5; ++g) {
    ChessGame game;
    for (int ply = 0; ply < 60; ++ply) {
      ExpectListAgreesWithIsLegalMove(game, "game " + std::to_string(g) + ", ply " + std::to_string(ply));
      const std::vector<Move> moves = game.LegalMoves();
      // Mate, stalemate or a threefold repetition ends the game early. Leaving here also keeps the
      // remainder below from dividing by zero.
      if (moves.empty()) break;
      const Move& move = moves[next() % moves.size()];
      // ExecuteMove takes only the two squares, so the promotion piece must be set before it.
      // Other moves set 'q', so that an earlier choice does not linger.
      game.SetPromotionPiece(move.promotion != '\0' ? move.promotion : 'q');
      ASSERT_TRUE(game.ExecuteMove(move.from, move.to));
    }
  }
}

}  // namespace
}  // namespace kalvoran::rules

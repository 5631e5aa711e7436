// The search behind "go": with a depth exactly the tool's search (move, score, nodes, line),
// and under nodes, a move time or a clock an answer in time that is always legal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/notation/Fen.h"
#include "engine/BenchPositions.h"
#include "engine/ChessEngine.h"
#include "engine/MoveText.h"
#include "tests/uci/Transcript.h"

namespace {

using namespace std::chrono_literals;
using ucitest::Conversation;
using ucitest::Field;
using ucitest::LegalMovesOf;
using ucitest::LineOf;

// The score is the engine's raw number, not UCI text, so it can only be compared with a "cp"
// score; near a mate the session writes "mate" instead.
struct ToolSearch {
  std::string bestMove;
  std::int32_t score;
  std::uint64_t nodes;
  std::string line;
};

// What "schach-tool search DEPTH FEN" computes: a fresh engine searching the FEN's fields.
ToolSearch SearchAsTheToolDoes(const std::string& fen, int depth) {
  // The text must be a readable position, because the parsed result is used straight away.
  std::string error;
  const auto position = kalvoran::notation::ParseFen(fen, error);
  const auto squares = position->BoardSquares();
  auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  engine->FindBestMove(squares.data(), position->whiteToMove, position->castling, position->enPassant, depth);
  // FindBestMove leaves its results in the engine: row 0 of LineTable is the line from the root,
  // so its first entry is also the best move.
  ToolSearch result{kalvoran::engine::MoveText(engine->LineTable[0][0]), engine->RootScore, engine->NodeCount, ""};
  // Moves are joined by single spaces with none at either end, the form LineOf cuts out of an info
  // line, so the two compare as plain strings.
  for (int j = 0; j < engine->LineLength[0]; ++j) {
    if (j > 0) result.line += ' ';
    result.line += kalvoran::engine::MoveText(engine->LineTable[0][j]);
  }
  return result;
}

// Both texts must describe the same position, en passant square and castling rights included: one
// goes through the session, the other straight to the engine.
struct DepthCase {
  std::string position;  // the arguments of "position"
  std::string fen;       // the same position as a FEN
  int depth;
};

TEST(UciSearch, GoDepthIsTheToolsSearch) {
  // The rows cover a capture, promotions, an en passant square read from the FEN (d3) and one left
  // behind by played moves (d7d5 after e4e5 gives d6). None may end in a mate score, since the
  // check below expects "cp".
  std::vector<DepthCase> cases = {
      {"fen 4k3/8/8/3q4/4P3/8/8/4K3 w - -", "4k3/8/8/3q4/4P3/8/8/4K3 w - -", 2},
      {"fen 8/P6k/8/8/8/8/6Kp/8 w - -", "8/P6k/8/8/8/8/6Kp/8 w - -", 3},
      {"fen 8/8/8/2k5/3Pp3/8/8/4K3 b - d3", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3", 6},
      {"startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6",
       "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 4},
      {"startpos moves e2e4 c7c5 e4e5 d7d5", "rnbqkbnr/pp2pppp/8/2ppP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", 4},
  };
  for (const auto& bench : kalvoran::engine::BenchPositions)
    cases.push_back({std::string("fen ") + bench.fen, bench.fen, 4});
  for (const DepthCase& row : cases) {
    const ToolSearch tool = SearchAsTheToolDoes(row.fen, row.depth);
    // A new session for each row keeps anything left from one search out of the node count of the
    // next.
    Conversation c;
    const std::size_t from = c.Send({"position " + row.position, "go depth " + std::to_string(row.depth)});
    // This waits for the search to finish, so it has to come before the transcript is read;
    // earlier, the last info line could belong to a shallower iteration.
    EXPECT_EQ(c.BestMoveFrom(from), tool.bestMove) << row.position;
    const std::string last = c.transcript.LastBefore("info depth", c.transcript.Size());
    EXPECT_EQ(Field(last, "depth"), std::to_string(row.depth)) << row.position;
    EXPECT_EQ(Field(last, "score"), "cp " + std::to_string(tool.score)) << row.position;
    EXPECT_EQ(Field(last, "nodes"), std::to_string(tool.nodes)) << row.position;
    EXPECT_EQ(LineOf(last), tool.line) << row.position;
  }
}

TEST(UciSearch, EveryIterationIsReported) {
  Conversation c;
  const std::size_t from = c.Send({"position fen 4k3/8/8/3q4/4P3/8/8/4K3 w - -", "go depth 2"});
  ASSERT_EQ(c.BestMoveFrom(from), "e4d5");
  const auto lines = c.transcript.Lines();
  // Two iterations and the bestmove line make three. The check is an ASSERT because the lines
  // below are read by index.
  ASSERT_EQ(lines.size() - from, 3U);
  EXPECT_EQ(Field(lines[from], "depth"), "1");
  // Nodes, score and line are the same on every run, but rate and time are not, so the text is
  // compared only up to "nps" and again from "pv".
  EXPECT_TRUE(lines[from + 1].starts_with("info depth 2 score cp 301 nodes 27 nps ")) << lines[from + 1];
  EXPECT_TRUE(lines[from + 1].ends_with(" pv e4d5 e8d7")) << lines[from + 1];
  EXPECT_NE(Field(lines[from + 1], "time"), "");
}

TEST(UciSearch, MatesAreGivenInMoves) {
  struct MateCase {
    const char* position;
    int depth;
    const char* score;
  };
  // Mates count the mating side's moves, not plies. In the second row White can only put the queen
  // on e1, where it is taken with mate: two plies, raw score -9998, "mate -1".
  const MateCase cases[] = {
      {"fen 6k1/5ppp/8/8/8/8/8/R5K1 w - -", 1, "mate 1"},
      {"fen 3r2k1/5ppp/8/8/1Q6/8/5PPP/3q2K1 w - -", 6, "mate -1"},
  };
  for (const MateCase& mate : cases) {
    Conversation c;
    const std::size_t from =
        c.Send({std::string("position ") + mate.position, "go depth " + std::to_string(mate.depth)});
    ASSERT_FALSE(c.BestMoveFrom(from).empty());
    EXPECT_EQ(Field(c.transcript.LastBefore("info depth", c.transcript.Size()), "score"), mate.score);
  }
}

// Limits that end the search by themselves: each answer comes in time and is legal.
struct LimitCase {
  std::string position;
  std::string go;
  // Upper bound for the search alone; kDelivery is added when it is checked.
  std::chrono::milliseconds within;
};

TEST(UciSearch, LimitedSearchesAnswerInTimeWithALegalMove) {
  const std::string middleGame = "fen r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -";
  // The bounds follow the clock of the side to move, which is Black's after e2e4. With 3000 ms
  // each, the planned hard limit is 282 ms, just under the tenth (300 ms) allowed here. The node
  // row has no time limit, so its minute only catches a search that never ends.
  const LimitCase cases[] = {
      {middleGame, "movetime 300", 300ms},
      {middleGame, "wtime 3000 btime 3000", 3000ms / 10},
      {middleGame, "wtime 10000 btime 10000 winc 100 binc 100 movestogo 40", 1000ms},
      {"startpos moves e2e4", "wtime 100 btime 100", 100ms},
      {"startpos moves e2e4", "wtime 5 btime 0", 50ms},
      {middleGame, "btime 100 wtime 200 movestogo 1", 200ms},
      {middleGame, "nodes 5000", 60s},
      {middleGame, "depth 30 movetime 200", 200ms},
  };
  // A stop is seen within moments; the answer still has to travel through the threads.
  constexpr auto kDelivery = 150ms;
  for (const LimitCase& limit : cases) {
    Conversation c;
    // The clock starts before the lines are sent, so reading the position and starting the search
    // count too.
    const auto asked = std::chrono::steady_clock::now();
    const std::size_t from = c.Send({"position " + limit.position, "go " + limit.go});
    const std::string best = c.BestMoveFrom(from);
    // Taken before LegalMovesOf runs, so that the test's own move generation is not charged to the
    // engine.
    const auto took = std::chrono::steady_clock::now() - asked;
    const auto moves = LegalMovesOf(limit.position);
    // An empty answer, as after a timeout, is not in the list either and fails here.
    EXPECT_NE(std::find(moves.begin(), moves.end(), best), moves.end()) << limit.go << ": " << best;
    EXPECT_LT(took, limit.within + kDelivery) << limit.go;
  }
}

// Nodes are compared at the end of an iteration: the last one reported must have reached 3000 and
// the one before it must not. The limit has to exceed the first iteration's count, or there is no
// earlier line to read a number from.
TEST(UciSearch, ANodeLimitEndsTheDeepeningOnceReached) {
  Conversation c;
  const std::size_t from = c.Send({"position startpos", "go nodes 3000"});
  ASSERT_FALSE(c.BestMoveFrom(from).empty());
  const auto lines = c.transcript.Lines();
  const std::string last = c.transcript.LastBefore("info depth", lines.size());
  // The transcript ends with the last info line and the bestmove. With 7 lines these are indices 5
  // and 6, and an end of 5 leaves out index 5, so the search backwards starts at the iteration
  // before.
  const std::string beforeLast = c.transcript.LastBefore("info depth", lines.size() - 2);
  EXPECT_GE(std::stoull(Field(last, "nodes")), 3000U);
  EXPECT_LT(std::stoull(Field(beforeLast, "nodes")), 3000U);
}

}  // namespace

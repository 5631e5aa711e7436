// schach-tool's engine commands: output lines as the contract gives them, and bad
// arguments answered with one line on stderr and status 2.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/Commands.h"

namespace {

// Both streams are captured whole, so tests can compare exact text, spaces and final newline
// included.
struct Outcome {
  int status;
  std::string out, err;
};

using Runner = int (*)(const kalvoran::tool::Args&, std::ostream&, std::ostream&);

// Calls the command in this process with string streams in place of the real ones. The status is
// stored first because the streams hold their text only once run has returned.
Outcome Invoke(Runner run, const kalvoran::tool::Args& args) {
  std::ostringstream out, err;
  const int status = run(args, out, err);
  return {status, out.str(), err.str()};
}

// Without a FEN the count is that of the start position, which the word "startpos" also names.
// Depth 0 makes no move, so the root is its own single leaf.
TEST(ToolCommands, PerftPrintsDepthAndLeaves) {
  EXPECT_EQ(Invoke(kalvoran::tool::RunPerft, {"3"}).out, "perft 3 8902\n");
  EXPECT_EQ(Invoke(kalvoran::tool::RunPerft, {"0", "startpos"}).out, "perft 0 1\n");
  EXPECT_EQ(
      Invoke(kalvoran::tool::RunPerft, {"2", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"}).out,
      "perft 2 2039\n");
}

// The line after "pv" can hold as many moves as the depth, two in the depth 2 case; when it is
// empty, no space follows "pv".
TEST(ToolCommands, SearchPrintsMoveScoreNodesAndLine) {
  EXPECT_EQ(Invoke(kalvoran::tool::RunSearch, {"1", "6k1/5ppp/8/8/8/8/8/R5K1 w - -"}).out,
            "bestmove a1a8 score 9999 nodes 17 pv a1a8\n");
  EXPECT_EQ(Invoke(kalvoran::tool::RunSearch, {"2", "4k3/8/8/3q4/4P3/8/8/4K3 w - -"}).out,
            "bestmove e4d5 score 301 nodes 27 pv e4d5 e8d7\n");
  // Promotions carry their letter.
  EXPECT_EQ(Invoke(kalvoran::tool::RunSearch, {"1", "8/P6k/8/8/8/8/6Kp/8 w - -"}).out,
            "bestmove a7a8q score 620 nodes 19 pv a7a8q\n");
  // A fresh engine with no legal move reports the all-zero move and an empty line.
  EXPECT_EQ(Invoke(kalvoran::tool::RunSearch, {"3", "7k/5Q2/6K1/8/8/8/8/8 b - -"}).out,
            "bestmove a8a8 score 0 nodes 0 pv\n");
}

// Perft takes 12 and search 8; the table of bad arguments holds 13 and 9, so together they pin
// both limits.
TEST(ToolCommands, TheDeepestAllowedDepthsAreTaken) {
  // A position without a legal move keeps the deepest runs short.
  const std::string stalemate = "7k/5Q2/6K1/8/8/8/8/8 b - -";
  EXPECT_EQ(Invoke(kalvoran::tool::RunPerft, {"12", stalemate}).out, "perft 12 0\n");
  EXPECT_EQ(Invoke(kalvoran::tool::RunSearch, {"8", stalemate}).out, "bestmove a8a8 score 0 nodes 0 pv\n");
}

TEST(ToolCommands, EvalPrintsTheStaticValue) {
  EXPECT_EQ(Invoke(kalvoran::tool::RunEval, {}).out, "eval 0\n");
  // The value is seen from the side to move: White is a pawn up, Black is to move, so it is
  // negative.
  EXPECT_EQ(Invoke(kalvoran::tool::RunEval, {"4k3/8/8/8/4P3/8/8/4K3 b - -"}).out, "eval -294\n");
}

struct BadCase {
  const char* name;
  Runner run;
  kalvoran::tool::Args args;
};

TEST(ToolCommands, BadArgumentsGiveOneLineOnStderrAndStatus2) {
  const BadCase cases[] = {
      {"perft without depth", kalvoran::tool::RunPerft, {}},
      {"perft word depth", kalvoran::tool::RunPerft, {"five"}},
      {"perft negative", kalvoran::tool::RunPerft, {"-1"}},
      {"perft too deep", kalvoran::tool::RunPerft, {"13"}},
      {"perft depth with junk", kalvoran::tool::RunPerft, {"3x"}},
      {"perft bad fen", kalvoran::tool::RunPerft, {"3", "rnbqkbnr/pppppppp/8/8 w"}},
      {"perft extra", kalvoran::tool::RunPerft, {"3", "startpos", "e2e4"}},
      {"search zero", kalvoran::tool::RunSearch, {"0"}},
      {"search too deep", kalvoran::tool::RunSearch, {"9"}},
      {"search bad side", kalvoran::tool::RunSearch, {"2", "8/8/8/8/8/8/8/8 x - -"}},
      {"eval bad fen", kalvoran::tool::RunEval, {"hello"}},
      {"eval extra", kalvoran::tool::RunEval, {"startpos", "startpos"}},
  };
  for (const auto& c : cases) {
    const Outcome o = Invoke(c.run, c.args);
    EXPECT_EQ(o.status, 2) << c.name;
    EXPECT_TRUE(o.out.empty()) << c.name;
    // Must stop here on empty text: find would give npos and size() - 1 would wrap to the same
    // value, so the next check would pass.
    ASSERT_FALSE(o.err.empty()) << c.name;
    // The first newline must also be the last character: "bad\n" gives 3 and 3, while "a\nb\n"
    // gives 1 and 3 and fails.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.name << ": " << o.err;
  }
}

}  // namespace

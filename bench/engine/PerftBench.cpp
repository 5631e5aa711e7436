// Speed of move generation and make/unmake: perft of the start position to depth 5, and
// the deeper rows of the perft table, each checked against its published leaf count.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/BoardText.h"
#include "engine/ChessEngine.h"

namespace {

struct PerftCase {
  const char* fen;
  int depth;
  std::uint64_t leaves;
};

// BM_Perft picks a row by index, so a row added here also needs the upper bound of its DenseRange
// raised.
constexpr PerftCase kCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 5, 4865609},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674624},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
};

void BM_Perft(benchmark::State& state) {
  const PerftCase& c = kCases[state.range(0)];
  const bench::BoardText board(c.fen);
  auto e = std::make_unique<kalvoran::engine::ChessEngine>();
  std::uint64_t leaves = 0;
  for (auto _ : state) {
    // Loaded anew in each iteration so that every perft starts from the same position; the loading
    // is part of the measured time.
    e->LoadPosition(board.squares.data(), board.whiteToMove, board.castling, board.enPassant);
    leaves = e->Perft(c.depth);
  }
  // Checks the count of the last iteration, outside the timed loop; a mismatch marks the run as an
  // error, since the speed of a wrong move generator means nothing.
  if (leaves != c.leaves) state.SkipWithError("leaf count differs from the published value");
  state.SetLabel(std::string(c.fen) + " depth " + std::to_string(c.depth));
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves_per_second"] =
      benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Perft)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

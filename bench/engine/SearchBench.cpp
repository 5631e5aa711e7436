// Speed of the search over the fixed position set: six middle-game positions to depth 6
// and the start position to depth 8. Reports nodes (successful DoMove calls), the time and
// nodes per second (of CPU time, which other work on the machine disturbs less than the
// wall clock); the tree is fixed, so the node count is the same on every machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/engine/BoardText.h"
#include "engine/BenchPositions.h"
#include "engine/ChessEngine.h"

namespace {

// A fresh engine per search, as schach-tool searches: an engine that searched before
// starts from its previous line and grows a different tree.
std::uint64_t SearchOnce(const kalvoran::engine::BenchPosition& p) {
  const bench::BoardText board(p.fen);
  auto e = std::make_unique<kalvoran::engine::ChessEngine>();
  e->FindBestMove(board.squares.data(), board.whiteToMove, board.castling, board.enPassant, p.depth);
  return e->NodeCount;
}

void BM_SearchSet(benchmark::State& state) {
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const auto& p : kalvoran::engine::BenchPositions) nodes += SearchOnce(p);
  }
  state.SetLabel("nodes " + std::to_string(nodes));  // exact, for scripts
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SearchSet)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SearchPosition(benchmark::State& state) {
  const auto& p = kalvoran::engine::BenchPositions[static_cast<std::size_t>(state.range(0))];
  std::uint64_t nodes = 0;
  for (auto _ : state) nodes = SearchOnce(p);
  state.SetLabel(std::string(p.fen) + " depth " + std::to_string(p.depth));
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SearchPosition)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// What the analysis costs the game's own engine: the time of the engine's move at a fixed depth
// on the middle-game positions of the bench set, alone and with the analysis searching the same
// position beside it (to depth 8, which outlasts the move), both held to two cores. The ratio of
// the two rates of moves is the cost; the tree of the move is the same in both.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/aids/AnalysisSearch.h"
#include "board/notation/Fen.h"
#include "engine/BenchPositions.h"
#include "engine/ChessEngine.h"

namespace {

constexpr int kMoveDepth = 5;
constexpr int kAnalysisDepth = 8;
constexpr int kMiddleGames = 6;  // the first positions of the bench set

kalvoran::rules::ChessGame GameAt(int index) {
  std::string error;
  const auto position =
      kalvoran::notation::ParseFen(kalvoran::engine::BenchPositions[static_cast<std::size_t>(index)].fen, error);
  kalvoran::rules::ChessGame game;
  kalvoran::notation::SetUpGame(game, *position);
  return game;
}

std::uint64_t GameMove(const kalvoran::rules::ChessGame& game) {
  auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                       kalvoran::rules::SquareIndex(game.EnPassant()), kMoveDepth);
  return engine->NodeCount;
}

// range(0): 0 the move alone, 1 with the analysis beside it.
void BM_GameMove(benchmark::State& state) {
  const bool withAnalysis = state.range(0) == 1;
  kalvoran::app::AnalysisSearch analysis;
  std::uint64_t nodes = 0;
  int moves = 0;
  int analysisOutlasted = 0;
  for (auto _ : state) {
    for (int i = 0; i < kMiddleGames; ++i) {
      const kalvoran::rules::ChessGame game = GameAt(i);
      state.PauseTiming();
      if (withAnalysis) analysis.Start(game, kAnalysisDepth, [](const kalvoran::app::AnalysisLine&) {}, {});
      state.ResumeTiming();
      nodes += GameMove(game);
      ++moves;
      state.PauseTiming();
      QCoreApplication::processEvents();  // the analysis's lines; its end would arrive here too
      if (withAnalysis && analysis.Running()) ++analysisOutlasted;
      analysis.Stop();
      state.ResumeTiming();
    }
  }
  state.SetLabel(withAnalysis ? "with the analysis" : "alone");
  state.counters["moves_per_second"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  if (withAnalysis) state.counters["analysis_outlasted"] = analysisOutlasted;
}
BENCHMARK(BM_GameMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  // Two cores, as on a small machine: the game's engine and the analysis each can have one.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  CPU_SET(0, &cores);
  CPU_SET(1, &cores);
  if (sched_setaffinity(0, sizeof cores, &cores) != 0) std::fprintf(stderr, "bench-analysis: not held to two cores\n");
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

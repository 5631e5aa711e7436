// Cost of the rules on the main thread: one executed move (which includes the search for a
// legal reply), the legality test over every square pair of a middlegame position, and the list
// of that position's legal moves.
#include <benchmark/benchmark.h>

#include "board/rules/ChessGame.h"

namespace {
using kalvoran::rules::Square;

// 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7: a typical middlegame start.
constexpr const char* kOpening[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7"};

void Play(kalvoran::rules::ChessGame& game, const char* move) {
  game.ExecuteMove(kalvoran::rules::ParseSquare(std::string(move, 2)),
                   kalvoran::rules::ParseSquare(std::string(move + 2, 2)));
}

void BM_ExecuteMove(benchmark::State& state) {
  kalvoran::rules::ChessGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.ResetGame();
    state.ResumeTiming();
    for (const char* move : kOpening) Play(game, move);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kOpening)));
}
BENCHMARK(BM_ExecuteMove)->Unit(benchmark::kMicrosecond);

void BM_IsLegalMoveAllPairs(benchmark::State& state) {
  kalvoran::rules::ChessGame game;
  for (const char* move : kOpening) Play(game, move);
  for (auto _ : state) {
    int legal = 0;
    for (int f = 1; f <= 64; ++f)
      for (int t = 1; t <= 64; ++t) legal += game.IsLegalMove(static_cast<Square>(f), static_cast<Square>(t));
    benchmark::DoNotOptimize(legal);
  }
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_IsLegalMoveAllPairs)->Unit(benchmark::kMicrosecond);

void BM_LegalMoves(benchmark::State& state) {
  kalvoran::rules::ChessGame game;
  for (const char* move : kOpening) Play(game, move);
  for (auto _ : state) benchmark::DoNotOptimize(game.LegalMoves());
}
BENCHMARK(BM_LegalMoves)->Unit(benchmark::kMicrosecond);
}  // namespace

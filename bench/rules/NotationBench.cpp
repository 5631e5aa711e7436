// Cost of keeping a game as PGN: writing a game of 60 moves (a SAN with its check test per move)
// and reading it back (every SAN resolved against the legal moves and replayed).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

#include "bench/games/GeneratedGames.h"
#include "board/notation/Pgn.h"

namespace {
using kalvoran::notation::Move;

constexpr int kPlies = 120;

// A fixed game of kPlies half-moves: at each ply a legal move picked by a rotating index, so
// the game wanders instead of repeating itself.
kalvoran::rules::ChessGame LongGame() {
  kalvoran::rules::ChessGame game;
  for (int ply = 0; ply < kPlies; ++ply) {
    const std::vector<Move> legal = game.LegalMoves();
    if (legal.empty()) throw std::logic_error("the benchmark game ended early");
    kalvoran::notation::PlayMove(game, legal[static_cast<std::size_t>(ply * 7 + 3) % legal.size()]);
  }
  return game;
}

void BM_WritePgn(benchmark::State& state) {
  const kalvoran::rules::ChessGame game = LongGame();
  for (auto _ : state) benchmark::DoNotOptimize(kalvoran::notation::WritePgn(game, {}));
  state.SetItemsProcessed(state.iterations() * kPlies);
}
BENCHMARK(BM_WritePgn)->Unit(benchmark::kMillisecond);

void BM_ReadPgn(benchmark::State& state) {
  const std::string pgn = kalvoran::notation::WritePgn(LongGame(), {});
  for (auto _ : state) benchmark::DoNotOptimize(kalvoran::notation::ReadPgn(pgn));
  state.SetItemsProcessed(state.iterations() * kPlies);
}
BENCHMARK(BM_ReadPgn)->Unit(benchmark::kMillisecond);

// A large file as a user opens one: 5,000 generated games of about 400,000 half-moves, read
// whole. The file stays in the temporary folder (its path is the label) for timing the tool.
void BM_ReadPgnFile(benchmark::State& state) {
  const std::string path = kalvoran::bench::GeneratedPgnFile(5000, 130);
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string pgn = text.str();
  std::int64_t plies = 0;
  for (const auto& entry : kalvoran::notation::ReadPgn(pgn))
    if (const auto* game = std::get_if<kalvoran::notation::PgnGame>(&entry))
      plies += static_cast<std::int64_t>(game->moves.size());
  for (auto _ : state) benchmark::DoNotOptimize(kalvoran::notation::ReadPgn(pgn));
  state.SetItemsProcessed(state.iterations() * plies);
  state.SetLabel(path);
}
BENCHMARK(BM_ReadPgnFile)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

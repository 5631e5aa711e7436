#include "bench/games/GeneratedGames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "board/notation/Pgn.h"

namespace kalvoran::bench {

namespace {
// One game of random legal moves, ending where the game model's rules end it or at maxPlies.
rules::ChessGame RandomGame(std::mt19937& random, int maxPlies) {
  rules::ChessGame game;
  // Between a short game and the limit, so the file holds games of many lengths.
  const int plies = std::uniform_int_distribution<int>(maxPlies / 4, maxPlies)(random);
  for (int ply = 0; ply < plies; ++ply) {
    const std::vector<rules::Move> legal = game.LegalMoves();
    if (legal.empty()) break;
    const auto pick = std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random);
    notation::PlayMove(game, legal[pick]);
  }
  return game;
}
}  // namespace

std::string GeneratedPgn(int games, int maxPlies) {
  std::mt19937 random(20261217);
  std::string text;
  for (int i = 0; i < games; ++i) {
    notation::PgnTags tags;
    tags.site = "Turnier " + std::to_string(i % 37 + 1);
    tags.date = "2026.0" + std::to_string(i % 9 + 1) + ".1" + std::to_string(i % 10);
    tags.white = "Spieler " + std::to_string(i % 101);
    tags.black = "Spieler " + std::to_string((i * 7 + 3) % 101);
    text += notation::WritePgn(RandomGame(random, maxPlies), tags);
    text += '\n';
  }
  return text;
}

std::string GeneratedPgnFile(int games, int maxPlies) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("kalvoran-bench-" + std::to_string(games) + "-" + std::to_string(maxPlies) + ".pgn");
  if (!std::filesystem::exists(path)) {
    const std::filesystem::path partial = path.string() + ".part";
    std::ofstream(partial, std::ios::binary) << GeneratedPgn(games, maxPlies);
    std::filesystem::rename(partial, path);
  }
  return path.string();
}

}  // namespace kalvoran::bench

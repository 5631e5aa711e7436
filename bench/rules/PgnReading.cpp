// pgn-reading FILE: reads a PGN file whole with ReadPgn and prints what it found (games,
// errors, half-moves and a checksum of every move, so two builds can be shown to agree) and,
// on standard error, the processor time ReadPgn took per half-move. Built unchanged against an earlier
// tree too, for a side-by-side figure (scripts/bench-pgn).
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "board/notation/Pgn.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pgn-reading FILE\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();

  // Processor time, not wall time: the machines are shared.
  const std::clock_t start = std::clock();
  const auto entries = kalvoran::notation::ReadPgn(text);
  const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

  long games = 0, errors = 0, plies = 0;
  std::uint64_t checksum = 0;
  for (const auto& entry : entries) {
    const auto* game = std::get_if<kalvoran::notation::PgnGame>(&entry);
    if (game == nullptr) {
      ++errors;
      continue;
    }
    ++games;
    for (const auto& move : game->moves) {
      ++plies;
      checksum = checksum * 1000003u + static_cast<std::uint64_t>(move.from) * 4096u +
                 static_cast<std::uint64_t>(move.to) * 64u + static_cast<unsigned char>(move.promotion);
    }
  }
  std::printf("games %ld errors %ld half-moves %ld checksum %016llx\n", games, errors, plies,
              static_cast<unsigned long long>(checksum));
  std::fprintf(stderr, "ReadPgn: %.3f s, %.0f ns per half-move\n", took,
               plies > 0 ? took * 1e9 / static_cast<double>(plies) : 0.0);
  return 0;
}

#pragma once
// Large PGN files for the reading benchmarks, made here instead of downloaded: games of legal
// moves picked by a seeded random generator, written by our own PGN writer, so every run and
// every build reads the same text.

#include <string>

namespace kalvoran::bench {

// `games` games of at most `maxPlies` half-moves each, with varied tags, one after the other.
std::string GeneratedPgn(int games, int maxPlies);

// The path of a file holding GeneratedPgn(games, maxPlies), written on the first call and
// kept in the system's temporary folder for later runs.
std::string GeneratedPgnFile(int games, int maxPlies);

}  // namespace kalvoran::bench

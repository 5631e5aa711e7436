#pragma once
// The "info" line written after each finished iteration.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvoran::uci {

// "cp 31" for an ordinary score, "mate 3" / "mate -2" (moves, not plies) for a mate the
// search has seen.
std::string ScoreText(std::int32_t score);

struct IterationReport {
  int depth = 0;
  std::int32_t score = 0;
  std::uint64_t nodes = 0;
  std::chrono::milliseconds elapsed{0};
  std::vector<std::string> line;  // the principal variation, moves in coordinate form
};

// "info depth 5 score cp 31 nodes 129749 nps 480551 time 270 pv c1d2 …"
std::string InfoLine(const IterationReport& report);

}  // namespace kalvoran::uci

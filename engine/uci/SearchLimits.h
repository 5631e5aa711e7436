#pragma once
// What "go" asks for and how long and how deep the search may then run.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvoran::uci {

using Milliseconds = std::chrono::milliseconds;

// The arguments of "go" as given.
struct GoCommand {
  std::optional<int> depth;
  std::optional<std::uint64_t> nodes;
  std::optional<Milliseconds> moveTime;
  std::optional<Milliseconds> whiteTime, blackTime;
  Milliseconds whiteIncrement{0}, blackIncrement{0};
  std::optional<int> movesToGo;
  bool infinite = false;
};

// Reads the arguments of "go". An unknown word, or a value that is no whole number, is
// passed over; `complaint` then says (in German) what was, and stays empty otherwise.
GoCommand ParseGo(std::string_view arguments, std::string& complaint);

struct SearchLimits {
  int maxDepth = 1;
  // Deepening ends after the iteration that reaches this many nodes.
  std::optional<std::uint64_t> nodes;
  // No further iteration starts once this much time has passed.
  std::optional<Milliseconds> softTime;
  // The search is stopped when this much time has passed.
  std::optional<Milliseconds> hardTime;
  // The answer waits for "stop", however early the search ends.
  bool infinite = false;

  bool EndsAfterIteration(std::uint64_t nodesSoFar, Milliseconds elapsed) const;
};

// The deepest iteration any search runs: one ply less than the engine's tables hold.
int DeepestSearch();

// The limits of a search for the side to move. An explicit depth or "infinite" sets the
// depth; otherwise the level's depth (levelDepth) bounds it. The clock gives each move a
// share of the remaining time, keeping a reserve so the flag never falls.
SearchLimits PlanSearch(const GoCommand& go, bool whiteToMove, int levelDepth);

}  // namespace kalvoran::uci

#include "engine/uci/SearchLimits.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/EngineTypes.h"

namespace kalvoran::uci {

namespace {
// Moves the remaining time is shared among when the GUI does not say.
constexpr int kAssumedMovesToGo = 30;
// Kept back from the clock for the GUI's own delays: a twentieth, at most this much, plus a
// fixed margin.
constexpr Milliseconds kLargestReserve{1000};
constexpr Milliseconds kLagMargin{30};
constexpr Milliseconds kShortestBudget{1};

template <typename Number>
std::optional<Number> ReadNumber(std::istream& in) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  Number value{};
  const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (fault != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<Milliseconds> ReadTime(std::istream& in) {
  // Some GUIs send a clock that has run below zero: that is no time at all.
  const auto value = ReadNumber<long long>(in);
  if (!value) return std::nullopt;
  return Milliseconds(std::max(*value, 0LL));
}
}  // namespace

GoCommand ParseGo(std::string_view arguments, std::string& complaint) {
  std::istringstream in{std::string(arguments)};
  GoCommand go;
  std::string word;
  const auto complain = [&complaint](const std::string& text) {
    if (complaint.empty()) complaint = text;
  };
  while (in >> word) {
    bool read = true;
    if (word == "infinite") {
      go.infinite = true;
    } else if (word == "depth") {
      go.depth = ReadNumber<int>(in);
      read = go.depth.has_value();
    } else if (word == "nodes") {
      go.nodes = ReadNumber<std::uint64_t>(in);
      read = go.nodes.has_value();
    } else if (word == "movetime") {
      go.moveTime = ReadTime(in);
      read = go.moveTime.has_value();
    } else if (word == "wtime") {
      go.whiteTime = ReadTime(in);
      read = go.whiteTime.has_value();
    } else if (word == "btime") {
      go.blackTime = ReadTime(in);
      read = go.blackTime.has_value();
    } else if (word == "winc" || word == "binc") {
      const auto increment = ReadTime(in);
      read = increment.has_value();
      (word == "winc" ? go.whiteIncrement : go.blackIncrement) = increment.value_or(Milliseconds{0});
    } else if (word == "movestogo") {
      go.movesToGo = ReadNumber<int>(in);
      read = go.movesToGo.has_value();
    } else {
      complain("„go“ kennt „" + word + "“ nicht; es wird übergangen.");
    }
    if (!read) complain("Nach „" + word + "“ folgt eine ganze Zahl; die Angabe wird übergangen.");
  }
  return go;
}

bool SearchLimits::EndsAfterIteration(std::uint64_t nodesSoFar, Milliseconds elapsed) const {
  return (nodes && nodesSoFar >= *nodes) || (softTime && elapsed >= *softTime);
}

int DeepestSearch() { return engine::MaxPly - 1; }

SearchLimits PlanSearch(const GoCommand& go, bool whiteToMove, int levelDepth) {
  SearchLimits limits;
  limits.infinite = go.infinite;
  limits.nodes = go.nodes;
  if (go.depth)
    limits.maxDepth = std::clamp(*go.depth, 1, DeepestSearch());
  else
    limits.maxDepth = go.infinite ? DeepestSearch() : levelDepth;
  if (go.infinite) return limits;

  if (go.moveTime) limits.hardTime = std::max(*go.moveTime, kShortestBudget);
  const auto& clock = whiteToMove ? go.whiteTime : go.blackTime;
  if (clock) {
    const Milliseconds increment = whiteToMove ? go.whiteIncrement : go.blackIncrement;
    const Milliseconds reserve = std::min(*clock / 20, kLargestReserve) + kLagMargin;
    const Milliseconds usable = std::max(*clock - reserve, kShortestBudget);
    const int movesToGo = std::max(go.movesToGo.value_or(kAssumedMovesToGo), 1);
    const Milliseconds share = usable / movesToGo + increment * 3 / 4;
    // A stop may come at any moment of an iteration, so up to three shares may be spent on a
    // move; the next iteration usually takes longer than all before it, so none starts once
    // half a share has gone.
    const Milliseconds hard = std::max(std::min(share * 3, usable), kShortestBudget);
    limits.hardTime = limits.hardTime ? std::min(*limits.hardTime, hard) : hard;
    limits.softTime = std::min(share / 2, *limits.hardTime);
  }
  return limits;
}

}  // namespace kalvoran::uci

#include "engine/uci/InfoLine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/EngineTypes.h"

namespace kalvoran::uci {

std::string ScoreText(std::int32_t score) {
  const std::int32_t distance = engine::ScoreBound - std::abs(score);
  if (distance >= engine::MaxPly) return "cp " + std::to_string(score);
  // `distance` is the ply at which a side is mated: an odd ply the opponent, an even ply
  // the side to move.
  return score > 0 ? "mate " + std::to_string((distance + 1) / 2) : "mate -" + std::to_string(distance / 2);
}

std::string InfoLine(const IterationReport& report) {
  const auto milliseconds = static_cast<std::uint64_t>(report.elapsed.count());
  const std::uint64_t perSecond = report.nodes * 1000 / std::max<std::uint64_t>(milliseconds, 1);
  std::string text = "info depth " + std::to_string(report.depth) + " score " + ScoreText(report.score) + " nodes " +
                     std::to_string(report.nodes) + " nps " + std::to_string(perSecond) + " time " +
                     std::to_string(milliseconds) + " pv";
  for (const std::string& move : report.line) text += " " + move;
  return text;
}

}  // namespace kalvoran::uci

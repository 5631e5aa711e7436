/*
 * Converts a player to tag text and back; both directions share the prefix, so changing it makes
 * tags in older files read as a person.
 */
#include "app/games/PlayerTags.h"

#include <charconv>

namespace kalvoran::app {

namespace {
constexpr std::string_view kComputerPrefix = "Computer (Stufe ";
}

std::string WritePlayerTag(const PlayerTag& player) {
  if (!player.computer) return "Mensch";
  return std::string(kComputerPrefix) + std::to_string(player.level) + ")";
}

PlayerTag ReadPlayerTag(std::string_view text) {
  if (!text.starts_with(kComputerPrefix) || !text.ends_with(")")) return {};
  // "Computer (Stufe 12)" leaves "12". The prefix ends in a space, so text that also ends in ")"
  // is longer and the length cannot go negative.
  const std::string_view digits = text.substr(kComputerPrefix.size(), text.size() - kComputerPrefix.size() - 1);
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (error != std::errc() || end != digits.data() + digits.size()) return {};
  if (level < kLowestLevel || level > kHighestLevel) return {};
  return {true, level};
}

}  // namespace kalvoran::app

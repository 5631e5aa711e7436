#pragma once
// How a saved game names its players: "Mensch", or "Computer (Stufe N)" with the level the
// engine played. Read back, they set the players up again as they were.

#include <string>
#include <string_view>

namespace kalvoran::app {

struct PlayerTag {
  bool computer = false;
  int level = 0;  // 1…20 for the computer
};

inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 20;

std::string WritePlayerTag(const PlayerTag& player);
// A player tag this program wrote; anything else (a name, "?", a level out of range) is a person.
PlayerTag ReadPlayerTag(std::string_view text);

}  // namespace kalvoran::app

#pragma once
// The window's words for the end of a game.

#include <QString>

#include "board/rules/GameResult.h"

namespace kalvoran::app {

inline constexpr const char* kMateText = "Schach Matt!";

// One sentence per draw reason that holds, in a fixed order (stalemate, too little material,
// repetition), joined by a space; empty when none holds.
QString DrawText(const kalvoran::rules::GameResult& result);

// The status line's one sentence for a finished game: the first reason that holds, in the
// order of the messages (mate first); empty while the game runs.
QString GameEndStatus(const kalvoran::rules::GameResult& result);

// The end of a game as it is told: the status line's sentence and who won ("Schach Matt! Weiß
// gewinnt.", "Remis durch Patt."); empty while the game runs.
QString GameEndAnnouncement(const kalvoran::rules::GameResult& result);

}  // namespace kalvoran::app

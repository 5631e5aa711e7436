#pragma once
// The positions of a worksheet, taken from the games of a PGN file: each game's start position
// or the position after its last move, with the game's moves in German SAN for the solutions.

#include <QString>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/notation/Fen.h"

namespace kalvoran::app {

enum class WorksheetPositions { Start, End };

struct WorksheetItem {
  kalvoran::notation::FenPosition position;
  std::string solution;  // "1. e4 e5 2. Sf3", "12. … Dxh2+ 13. Kf1"; empty for a game without moves
};

// Why a file gives no worksheet: one German sentence for the window, one English line for the tool.
struct WorksheetProblem {
  QString german;
  std::string english;
};

using WorksheetSource = std::variant<std::vector<WorksheetItem>, WorksheetProblem>;

// Every game of the text, in file order; a game that cannot be read spoils the whole sheet, so
// that no numbered position goes missing without a word.
WorksheetSource WorksheetItems(std::string_view pgn, WorksheetPositions positions);
// The same from a file, which must be readable and hold at least one game.
WorksheetSource ReadWorksheetFile(const QString& path, WorksheetPositions positions);

}  // namespace kalvoran::app

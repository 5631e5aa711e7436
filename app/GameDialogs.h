#pragma once
// The questions the "&Partie" menu asks: which file to open or save, and which game of a
// file of several. Tests answer them through hooks, so nothing modal blocks them.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kalvoran::app {

inline constexpr const char* kPgnFilter = "PGN-Dateien (*.pgn)";

enum class FileQuestion { Open, Save };

// The chosen file; empty when the user cancelled.
QString AskFileName(QWidget* parent, FileQuestion question);

// One line of the game list: White, Black, date and result of one game of the file.
struct GameListRow {
  QString white;
  QString black;
  QString date;
  QString result;
};
// The index of the chosen game; nullopt when the user cancelled.
std::optional<int> AskWhichGame(QWidget* parent, const std::vector<GameListRow>& rows);

using FileQuestionHook = std::function<QString(FileQuestion question)>;
void SetFileQuestionHook(FileQuestionHook hook);
using GameQuestionHook = std::function<std::optional<int>(const std::vector<GameListRow>& rows)>;
void SetGameQuestionHook(GameQuestionHook hook);

}  // namespace kalvoran::app

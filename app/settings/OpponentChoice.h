#pragma once
// Who plays the computer's side: the built-in engine (as the window starts), the random move
// source, or an external engine that speaks UCI. Kept in the user's settings.

#include <QString>

namespace kalvoran::app {

struct OpponentChoice {
  enum class Kind { BuiltIn, Random, External };
  Kind kind = Kind::BuiltIn;
  QString program;  // the external engine's executable
  int elo = 0;      // > 0: its strength limited to this, when it offers that

  bool operator==(const OpponentChoice&) const = default;
};

// Debian's Stockfish when it is installed, else nothing.
QString InstalledStockfish();
// The external engine offered when none was chosen yet: Stockfish at 1500 Elo, if installed.
OpponentChoice DefaultExternalChoice();

OpponentChoice LoadOpponentChoice();
void SaveOpponentChoice(const OpponentChoice& choice);

// True when `program` names an executable file.
bool IsRunnableProgram(const QString& program);

}  // namespace kalvoran::app

/*
 * Stores the choice of opponent and loads it again through ProgramSettings, so keys locked by the
 * school win on loading and stay unchanged on saving. A stored engine is checked again at each
 * load, because it may have been removed in the meantime.
 */
#include "app/settings/OpponentChoice.h"

#include <QFileInfo>

#include "app/settings/ProgramSettings.h"

namespace kalvoran::app {

namespace {
constexpr int kDefaultElo = 1500;
}

QString InstalledStockfish() {
  const QString path = "/usr/games/stockfish";
  return IsRunnableProgram(path) ? path : QString();
}

// The kind is External even when Stockfish is not installed; the program is then empty.
OpponentChoice DefaultExternalChoice() {
  OpponentChoice choice;
  choice.kind = OpponentChoice::Kind::External;
  choice.program = InstalledStockfish();
  choice.elo = kDefaultElo;
  return choice;
}

OpponentChoice LoadOpponentChoice() {
  const ProgramSettings settings;
  OpponentChoice choice;
  const QString kind = settings.Value("gegner/art").toString();
  // A missing or unknown word leaves the kind at its default, BuiltIn.
  if (kind == "zufall") choice.kind = OpponentChoice::Kind::Random;
  if (kind == "uci") choice.kind = OpponentChoice::Kind::External;
  choice.program = settings.Value("gegner/programm").toString();
  choice.elo = settings.Value("gegner/elo", 0).toInt();
  // An engine that is gone since gives the side back to the built-in one.
  if (choice.kind == OpponentChoice::Kind::External && !IsRunnableProgram(choice.program))
    choice.kind = OpponentChoice::Kind::BuiltIn;
  return choice;
}

void SaveOpponentChoice(const OpponentChoice& choice) {
  ProgramSettings settings;
  const char* kind = choice.kind == OpponentChoice::Kind::Random     ? "zufall"
                     : choice.kind == OpponentChoice::Kind::External ? "uci"
                                                                     : "eingebaut";
  settings.SetValue("gegner/art", kind);
  settings.SetValue("gegner/programm", choice.program);
  settings.SetValue("gegner/elo", choice.elo);
}

bool IsRunnableProgram(const QString& program) {
  const QFileInfo info(program);
  // Directories can carry the executable bit too, hence isFile().
  return !program.isEmpty() && info.isFile() && info.isExecutable();
}

}  // namespace kalvoran::app

#pragma once
// The games kept in the user's data folder as they are played: each game in a file of its own,
// written whole after every move (a file is the old or the complete new text, never half), so a
// new game, an opened file or a second window never overwrites another game. The newest games
// are kept, the oldest beyond that go.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace kalvoran::app {

struct KeptGame {
  QString path;
  QDateTime saved;
  QString white;
  QString black;
  int moves = 0;  // full moves, as the move list counts them
  QString result;
};

class Autosave {
 public:
  static constexpr int kKept = 20;

  // folder: where the games are kept; empty for the user's data folder.
  explicit Autosave(QString folder = {});

  // The game on the board is another one from now on: its first keep starts a file of its own.
  // `continues`: the kept file it was taken from, which goes once the new one is written.
  void StartNewGame(const QString& continues = {});
  // Writes the game into its file; the reason, in words, when that failed.
  std::optional<QString> Keep(const QByteArray& pgn);

  // The kept games, the one written last first.
  std::vector<KeptGame> Games() const;

  const QString& Folder() const { return folder_; }

 private:
  QString NewFileName() const;
  void DropOldest() const;

  QString folder_;
  QString current_;
  QString continues_;
};

// The file of the game kept last in the user's data folder; empty when none is kept.
QString LastGamePath();

}  // namespace kalvoran::app

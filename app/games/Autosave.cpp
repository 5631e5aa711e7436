/*
 * Keeps the game being played in a file of its own and lists the kept ones. StartNewGame only
 * resets state: the name is chosen at the next Keep and reused by later ones while current_ is
 * set. An empty current_ therefore means that the game has no file yet. After a successful write,
 * the file named by continues_ goes and the folder is trimmed.
 */
#include "app/games/Autosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <string_view>
#include <variant>

#include "app/games/GameFiles.h"
#include "board/notation/Pgn.h"

namespace kalvoran::app {

namespace {
// DropOldest deletes only files that match this, and Games lists only those, so the names made by
// NewFileName must keep fitting it.
constexpr const char* kPattern = "partie-*.pgn";

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The kept files, the one written last first (then by name, which starts with the time the game
// began).
QFileInfoList NewestFirst(const QString& folder) {
  QFileInfoList files = QDir(folder).entryInfoList({kPattern}, QDir::Files);
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    if (a.lastModified() != b.lastModified()) return a.lastModified() > b.lastModified();
    return a.fileName() > b.fileName();
  });
  return files;
}

// Looks at the first entry of the file only; gives nullopt, which Games skips, when the file
// cannot be read, holds no game or begins with one that has errors.
std::optional<KeptGame> Describe(const QFileInfo& file) {
  const std::optional<QByteArray> text = ReadGameFile(file.filePath());
  if (!text) return std::nullopt;
  // Described as the window would load it: up to where our rules end the game.
  const auto entries = notation::ReadPgn(std::string_view(text->constData(), static_cast<std::size_t>(text->size())),
                                         notation::GameEnd::ProgramRules);
  if (entries.empty()) return std::nullopt;
  const auto* game = std::get_if<notation::PgnGame>(&entries.front());
  if (game == nullptr) return std::nullopt;
  KeptGame kept;
  kept.path = file.filePath();
  kept.saved = file.lastModified();
  kept.white = FromUtf8(game->Tag("White"));
  kept.black = FromUtf8(game->Tag("Black"));
  // Black to move at the start counts as one half-move already gone: two moves from there make 3,
  // and (3 + 1) / 2 = 2 full moves.
  const int halfMoves = static_cast<int>(game->moves.size()) + (game->start.whiteToMove ? 0 : 1);
  kept.moves = (halfMoves + 1) / 2;
  kept.result = FromUtf8(game->result);
  return kept;
}
}  // namespace

Autosave::Autosave(QString folder) : folder_(std::move(folder)) {
  // Tests the member, since the parameter has been moved from.
  if (folder_.isEmpty())
    folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/automatisch-gespeichert";
}

void Autosave::StartNewGame(const QString& continues) {
  current_.clear();
  continues_ = continues;
}

QString Autosave::NewFileName() const {
  // Unique across windows and programs: the time to the millisecond, the process and a count.
  static std::atomic<int> count{0};
  return QString("partie-%1-%2-%3.pgn")
      .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz"))
      .arg(QCoreApplication::applicationPid())
      .arg(++count);
}

std::optional<QString> Autosave::Keep(const QByteArray& pgn) {
  if (!QDir().mkpath(folder_))
    return QString("Der Ordner %1 lässt sich nicht anlegen").arg(QDir::toNativeSeparators(folder_));
  // Set before the write, so a Keep after a failed one tries the same name again.
  if (current_.isEmpty()) current_ = folder_ + "/" + NewFileName();
  QSaveFile file(current_);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(pgn) != pgn.size() || !file.commit()) return file.errorString();
  // Reached only once the new file is committed. After a failure the earlier file stays and
  // continues_ keeps its name, so a later Keep can still remove it.
  if (!continues_.isEmpty()) {
    QFile::remove(continues_);
    continues_.clear();
  }
  DropOldest();
  return std::nullopt;
}

void Autosave::DropOldest() const {
  const QFileInfoList files = NewestFirst(folder_);
  // The current game's file is spared even when its time sorts it past the limit, say after the
  // clock was set back; the folder then holds 21 files.
  for (qsizetype i = kKept; i < files.size(); ++i)
    if (files[i].filePath() != current_) QFile::remove(files[i].filePath());
}

std::vector<KeptGame> Autosave::Games() const {
  std::vector<KeptGame> games;
  for (const QFileInfo& file : NewestFirst(folder_))
    if (std::optional<KeptGame> kept = Describe(file)) games.push_back(*kept);
  return games;
}

// Takes the newest file that still reads as a game, and parses the other kept files on the way.
QString LastGamePath() {
  const std::vector<KeptGame> games = Autosave().Games();
  return games.empty() ? QString() : games.front().path;
}

}  // namespace kalvoran::app

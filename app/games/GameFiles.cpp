/*
 * Reads and writes whole game files, reporting failure through the return value, and quotes file
 * names for messages.
 */
#include "app/games/GameFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kalvoran::app {

std::optional<QByteArray> ReadGameFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  // readAll() also returns bytes when reading breaks off, so error() has to tell a partial read
  // from a whole one.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

bool WriteGameFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // QSaveFile remembers a failed write and commit() then returns false.
  file.write(text);
  return file.commit();
}

QString QuotedFileName(const QString& path) {
  return QString::fromUtf8("„") + QFileInfo(path).fileName() + QString::fromUtf8("“");
}

}  // namespace kalvoran::app

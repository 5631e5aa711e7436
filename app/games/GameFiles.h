#pragma once
// Games on disk: PGN files read whole and written with QSaveFile, so a file is either the old
// one or the complete new one, never half-written; and where the last game is kept.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kalvoran::app {

// The bytes of a file; nullopt when it cannot be read.
std::optional<QByteArray> ReadGameFile(const QString& path);
// Writes the whole text or leaves the file as it was; false when that failed.
bool WriteGameFile(const QString& path, const QByteArray& text);

// „name“: how messages name a file.
QString QuotedFileName(const QString& path);

}  // namespace kalvoran::app

/*
 * Chooses for a key between the user's settings and the school's file by a list of locks, which is
 * read once in the constructor; later changes to that list need a new object.
 */
#include "app/settings/ProgramSettings.h"

#include "app/settings/UserSettings.h"

namespace kalvoran::app {

ProgramSettings::ProgramSettings()
    : user_(OpenUserSettings()),
      system_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope, "kalvoran", "schach")) {
  // Without this, keys missing from the school's file could be answered from QSettings' more
  // general fallback files.
  system_->setFallbacksEnabled(false);
  // "a, b" reads as a list, a single entry as a string: both are accepted.
  const QVariant locks = system_->value("schule/gesperrt");
  const QStringList entries =
      locks.metaType().id() == QMetaType::QStringList ? locks.toStringList() : locks.toString().split(',');
  for (const QString& entry : entries) {
    const QString key = entry.trimmed();
    if (!key.isEmpty()) locks_.append(key);
  }
}

bool ProgramSettings::Locked(const QString& key) const {
  for (const QString& lock : locks_)
    if (key.compare(lock, Qt::CaseInsensitive) == 0 || key.startsWith(lock + '/', Qt::CaseInsensitive)) return true;
  return false;
}

QVariant ProgramSettings::Value(const QString& key, const QVariant& fallback) const {
  return Locked(key) ? system_->value(key, fallback) : user_->value(key, fallback);
}

void ProgramSettings::SetValue(const QString& key, const QVariant& value) {
  if (!Locked(key)) user_->setValue(key, value);
}

}  // namespace kalvoran::app

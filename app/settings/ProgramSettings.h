#pragma once
// The program's settings as a school may fix them. The user's file (~/.config/kalvoran/schach.ini)
// keeps what the user chose; a system-wide file of the same name in the freedesktop
// configuration folders (/etc/xdg/kalvoran/schach.ini) gives defaults and may lock any setting:
//
//   [schule]
//   gesperrt=spiel/stufe, Hilfen
//
// A locked key, or every key below a locked group, takes the system file's value (or the
// program's default when the file sets none) and cannot be changed by the user.

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kalvoran::app {

class ProgramSettings {
 public:
  ProgramSettings();

  // The value in force: the system file's for a locked key, else the user's, else the system
  // file's default, else `fallback`.
  QVariant Value(const QString& key, const QVariant& fallback = {}) const;
  bool Locked(const QString& key) const;
  // Kept in the user's file; a locked key is left alone.
  void SetValue(const QString& key, const QVariant& value);

 private:
  std::unique_ptr<QSettings> user_;    // falls back to the system file for keys it lacks
  std::unique_ptr<QSettings> system_;  // the school's file alone
  QStringList locks_;
};

}  // namespace kalvoran::app

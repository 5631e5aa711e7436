#pragma once
// The user's settings file: ~/.config/kalvoran/schach.ini (tests point QSettings elsewhere with
// QSettings::setPath).

#include <QSettings>
#include <memory>

namespace kalvoran::app {

inline std::unique_ptr<QSettings> OpenUserSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "kalvoran", "schach");
}

}  // namespace kalvoran::app

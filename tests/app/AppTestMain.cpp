// One application object for all window tests, with our look, as the program has it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Look.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time happens without the test environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window is laid out in pixels for 96 dots per inch, as the program sets it.
  if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  // The user's settings of a test run start empty and go with it.
  const QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  QApplication application(argc, argv);
  QApplication::setApplicationName("Kalvoran - Schach");
  kalvoran::app::ApplyLook(application);
  return RUN_ALL_TESTS();
}

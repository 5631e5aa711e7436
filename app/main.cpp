// Program start: the application, its title, the main window, the message loop. A PGN file
// named on the command line is opened once the window is up.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include "app/Look.h"
#include "app/Unit1.h"

int main(int argc, char** argv) {
  // The window is laid out in pixels for 96 dots per inch.
  if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication application(argc, argv);
  QApplication::setApplicationName("Kalvoran - Schach");
  // Ties the window to its desktop entry (and so to the menu's icon) where the desktop asks.
  QGuiApplication::setDesktopFileName("de.kalvoran.schach");
  kalvoran::app::ApplyLook(application);
  // Qt's own dialogs (the file dialogs of the games menu) speak German like the window.
  QTranslator qtGerman;
  if (qtGerman.load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtGerman);

  QPointer<kalvoran::app::TForm1> form = new kalvoran::app::TForm1;
  // Centred on the screen when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form->move(screen->availableGeometry().center() - form->rect().center());
  form->show();
  if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
    const QString& path = arguments.at(1);
    QTimer::singleShot(0, form.data(), [form, path] { form->OpenGameFile(path); });
  }
  const int status = QApplication::exec();
  // Closing asked for a deferred free; make sure the window (and with it the board and its
  // engine thread) is gone before the program ends.
  delete form.data();
  return status;
}

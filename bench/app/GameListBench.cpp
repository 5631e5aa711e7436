// Time from opening a file of 5,000 games in the main window to its list of games on the
// screen: the file read whole, every game read, the list filled and shown. Printed for each of
// three openings after a first one that warms up; the user waits for this, it should stay
// under a second.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Look.h"
#include "app/MessageBox.h"
#include "app/Unit1.h"
#include "bench/games/GeneratedGames.h"

namespace {
// Milliseconds until the list of games shows, which is then closed unanswered.
double OpenAndTimeList(kalvoran::app::TForm1& form, const QString& path) {
  QElapsedTimer clock;
  double shownAfter = -1;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    shownAfter = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    dialog->reject();
  });
  watch.start(0);
  clock.start();
  form.OpenGameFile(path);
  return shownAfter;
}
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication application(argc, argv);
  QApplication::setApplicationName("Kalvoran - Schach");
  kalvoran::app::ApplyLook(application);
  kalvoran::app::SetMessageBoxHook([](kalvoran::app::MessageKind, const QString&, const QString& text) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  });
  const QString path = QString::fromStdString(kalvoran::bench::GeneratedPgnFile(5000, 130));
  kalvoran::app::TForm1 form;
  form.show();
  OpenAndTimeList(form, path);
  std::vector<double> times;
  times.reserve(3);
  for (int run = 0; run < 3; ++run) times.push_back(OpenAndTimeList(form, path));
  for (double ms : times) std::printf("game list of 5,000 games (%s) shown after %.0f ms\n", qPrintable(path), ms);
  std::sort(times.begin(), times.end());
  std::printf("median %.0f ms\n", times[1]);
  return times.front() < 0 ? 1 : 0;
}

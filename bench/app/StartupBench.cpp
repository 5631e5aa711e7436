// Time from the start of the process to the first paint of the board in the main window,
// built as the program builds it (offscreen unless a display is given).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Look.h"
#include "app/MessageBox.h"
#include "app/Unit1.h"
#include "platform/thread/Thread.h"

namespace {
// Milliseconds since this process was started, from the kernel's own records.
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime * 1000.0 - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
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
  double firstPaint = -1;
  auto* form = new kalvoran::app::TForm1;
  form->ChessBrd1()->OnPaint = [&](QObject*) {
    if (firstPaint < 0) firstPaint = MillisecondsSinceProcessStart();
  };
  form->show();
  QElapsedTimer timer;
  timer.start();
  while (firstPaint < 0 && timer.elapsed() < 10000) kalvoran::platform::WaitForMessages(10);
  std::printf("start to first paint of the board: %.0f ms (kernel clock, 10 ms resolution)\n", firstPaint);
  delete form;
  return firstPaint < 0 ? 1 : 0;
}

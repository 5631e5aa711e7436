// schach-arbeitsblatt FILE.pgn OUT.pdf [--end] [--solutions] [--title T]: a worksheet of the
// file's positions as a PDF file, without a window, the boards in the look the program's board
// has when new. schach-tool's "worksheet" command runs this program, so the tool links no Qt.
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <variant>

#include "app/classroom/WorksheetPrint.h"

namespace {
int Fail(const std::string& text) {
  std::cerr << "schach-tool worksheet: " << text << "\n";
  return 2;
}

// The program says what went wrong in one line of its own; Qt's warnings on the way (no runtime
// folder, a painter that cannot begin on an unwritable file) would only add lines to it.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toLocal8Bit().toStdString() << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; it never needs a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 3) return Fail("usage: worksheet FILE.pgn OUT.pdf [--end] [--solutions] [--title T]");
  const QString out = QString::fromLocal8Bit(argv[2]);
  if (!out.endsWith(".pdf", Qt::CaseInsensitive)) return Fail("the output file must end in .pdf");
  auto positions = kalvoran::app::WorksheetPositions::Start;
  kalvoran::app::WorksheetOptions options;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--end") {
      positions = kalvoran::app::WorksheetPositions::End;
    } else if (option == "--solutions") {
      options.solutions = true;
    } else if (option == "--title" && i + 1 < argc) {
      options.title = QString::fromLocal8Bit(argv[++i]);
    } else {
      return Fail("unknown option " + option);
    }
  }
  qInstallMessageHandler(KeepQuiet);
  const kalvoran::app::WorksheetSource source =
      kalvoran::app::ReadWorksheetFile(QString::fromLocal8Bit(argv[1]), positions);
  if (const auto* problem = std::get_if<kalvoran::app::WorksheetProblem>(&source)) return Fail(problem->english);
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  const kalvoran::view::BoardLook look = kalvoran::app::WorksheetLook({});
  if (!kalvoran::app::WriteWorksheetPdf(out, std::get<std::vector<kalvoran::app::WorksheetItem>>(source), options,
                                        look))
    return Fail("cannot write " + out.toLocal8Bit().toStdString());
  return 0;
}

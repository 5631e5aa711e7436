// schach-diagramm FEN OUT.png|OUT.svg [--size N] [--turned] [--labels] [--caption]: a diagram
// file of a position without a window, the board in the look the program's board has when new.
// schach-tool's "diagram" command runs this program, so the tool itself links no Qt.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/classroom/Diagram.h"

namespace {
int Fail(const std::string& text) {
  std::cerr << "schach-tool diagram: " << text << "\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; it never needs a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 3) return Fail("usage: diagram FEN OUT.png|OUT.svg [--size N] [--turned] [--labels] [--caption]");
  std::string error;
  const auto position = kalvoran::notation::ParseFen(argv[1], error);
  if (!position) return Fail("bad position: " + error);
  const QString out = QString::fromLocal8Bit(argv[2]);
  if (!out.endsWith(".png", Qt::CaseInsensitive) && !out.endsWith(".svg", Qt::CaseInsensitive))
    return Fail("the output file must end in .png or .svg");
  kalvoran::view::BoardLook look;
  kalvoran::app::DiagramRequest request;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--turned") {
      look.WhiteOnTop = true;
    } else if (option == "--labels") {
      look.DisplayCoordSides = kalvoran::view::DisplayCoords::All;
    } else if (option == "--caption") {
      request.caption = true;
    } else if (option == "--size" && i + 1 < argc) {
      char* end = nullptr;
      const long size = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || size < 16 || size > 8192) return Fail("the size must be a number from 16 to 8192");
      request.size = static_cast<int>(size);
    } else {
      return Fail("unknown option " + option);
    }
  }
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  if (!kalvoran::app::WriteDiagram(out, *position, look, request))
    return Fail("cannot write " + out.toLocal8Bit().toStdString());
  return 0;
}

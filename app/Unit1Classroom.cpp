// TForm1: the classroom items of the "&Partie" menu: a position set up on a board of its own
// becomes a new game; the position goes out as a diagram picture.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

#include "app/Unit1.h"
#include "app/classroom/BoardLookOf.h"
#include "app/classroom/Diagram.h"
#include "app/classroom/DiagramExport.h"
#include "app/classroom/SetupDialog.h"
#include "app/games/GameFiles.h"
#include "board/notation/Fen.h"

namespace kalvoran::app {

void TForm1::StellungAufbauen1Click() {
  const std::optional<kalvoran::notation::FenPosition> chosen =
      AskSetUpPosition(this, CurrentPosition(), BoardLookOf(*ui_.ChessBrd1));
  // The same way in as a pasted position: a new game from it, the players as they are.
  if (chosen) LoadFenText(QString::fromStdString(kalvoran::notation::WriteFen(*chosen)));
}

kalvoran::notation::FenPosition TForm1::CurrentPosition() const {
  std::string unused;
  return kalvoran::notation::ParseFen(kalvoran::notation::WriteFen(ui_.ChessBrd1->Game()), unused)
      .value_or(kalvoran::notation::StartPosition());
}

void TForm1::DiagrammExportieren1Click() {
  const std::optional<DiagramExport> answer = AskDiagramExport(this);
  if (answer && !WriteDiagram(answer->path, CurrentPosition(), BoardLookOf(*ui_.ChessBrd1), answer->request))
    ShowProblem("Die Datei " + QuotedFileName(answer->path) + " kann nicht geschrieben werden.");
}

void TForm1::DiagrammKopieren1Click() {
  // As a picture at the board's own size, and as SVG for programs that take vectors.
  const kalvoran::view::BoardLook look = BoardLookOf(*ui_.ChessBrd1);
  const DiagramRequest request{8 * look.SizeOfSquare + 2 * look.SizeOfBorder, false};
  auto* data = new QMimeData;
  data->setImageData(DiagramImage(CurrentPosition(), look, request));
  data->setData("image/svg+xml", DiagramSvg(CurrentPosition(), look, request));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace kalvoran::app

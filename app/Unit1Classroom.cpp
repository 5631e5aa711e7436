// TForm1: the classroom items of the "&Partie" menu: a position set up on a board of its own
// becomes a new game; the position goes out as a diagram picture; the positions of a PGN file
// go out as a printed worksheet.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>
#include <variant>

#include "app/Unit1.h"
#include "app/classroom/BoardLookOf.h"
#include "app/classroom/Diagram.h"
#include "app/classroom/DiagramExport.h"
#include "app/classroom/SetupDialog.h"
#include "app/classroom/WorksheetDialog.h"
#include "app/classroom/WorksheetPrint.h"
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

void TForm1::ArbeitsblattDrucken1Click() {
  const std::optional<WorksheetOrder> order = AskWorksheet(this);
  if (!order) return;
  const WorksheetSource source = ReadWorksheetFile(order->pgnPath, order->positions);
  if (const auto* problem = std::get_if<WorksheetProblem>(&source)) {
    ShowProblem(problem->german);
    return;
  }
  const auto& items = std::get<std::vector<WorksheetItem>>(source);
  const kalvoran::view::BoardLook look = WorksheetLook(BoardLookOf(*ui_.ChessBrd1));
  if (!order->pdfPath.isEmpty()) {
    if (!WriteWorksheetPdf(order->pdfPath, items, order->options, look))
      ShowProblem("Die Datei " + QuotedFileName(order->pdfPath) + " kann nicht geschrieben werden.");
  } else if (PrintWorksheet(this, items, order->options, look) == PrintOutcome::Failed) {
    ShowProblem("Das Arbeitsblatt kann nicht gedruckt werden.");
  }
}

}  // namespace kalvoran::app

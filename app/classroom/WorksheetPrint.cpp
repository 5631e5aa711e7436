/*
 * Sends a worksheet to a PDF file or to a printer chosen in the print dialog. Both ways share
 * SetUpPage and leave the painting to PaintWorksheet, so they differ only in where the pages go.
 */
#include "app/classroom/WorksheetPrint.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace kalvoran::app {

namespace {
void SetUpPage(QPrinter& printer, const WorksheetOptions& options) {
  // The 15 mm margins leave 180 by 267 mm of an A4 page to paint on.
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
  printer.setDocName(options.title);
  printer.setCreator(QStringLiteral("Kalvoran - Schach"));
}
}  // namespace

bool WriteWorksheetPdf(const QString& path, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                       const kalvoran::view::BoardLook& look) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  SetUpPage(printer, options);
  return PaintWorksheet(printer, items, options, look);
}

PrintOutcome PrintWorksheet(QWidget* parent, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                            const kalvoran::view::BoardLook& look) {
  QPrinter printer(QPrinter::HighResolution);
  // Done before the dialog, so these are only the starting settings; PaintWorksheet measures the
  // printer afterwards and follows what the user chose.
  SetUpPage(printer, options);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
  return PaintWorksheet(printer, items, options, look) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace kalvoran::app

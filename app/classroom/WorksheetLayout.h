#pragma once
// The pages of a worksheet: six numbered diagrams a page in two columns, each with its side to
// move and an empty line for the answer, under a title line with the date; optionally pages of
// solutions with each game's moves. Everything is painted as vectors, so a printer or a PDF
// file gets sharp boards at any resolution.
//
// QtGui only: the window prints with it, and so does the headless worksheet program.

#include <QDate>
#include <QString>
#include <vector>

#include "app/classroom/WorksheetSource.h"
#include "board/view/BoardLook.h"

class QPagedPaintDevice;

namespace kalvoran::app {

inline constexpr int kDiagramsPerPage = 6;

struct WorksheetOptions {
  QString title = QStringLiteral("Arbeitsblatt");
  QDate date = QDate::currentDate();
  bool solutions = false;
};

// The look of the sheet's boards: the window's colours and turning, plain colours where the
// window has textures, and labels on every side for writing answers down.
kalvoran::view::BoardLook WorksheetLook(kalvoran::view::BoardLook look);

// Paints every page on the device, which starts on its first page; false when the device cannot
// be painted on (a file that cannot be written).
bool PaintWorksheet(QPagedPaintDevice& device, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                    const kalvoran::view::BoardLook& look);

}  // namespace kalvoran::app

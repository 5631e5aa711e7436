/*
 * Paints a worksheet page by page: first the diagrams, six to a page, then the solutions if
 * wanted. Sheet converts millimetres to device pixels, starts pages with heading, date and number,
 * and counts them across both parts. The painting functions share one QPainter and leave font and
 * pen changed, so each sets the font it needs before it measures or draws text. PaintWorksheet
 * ties this together and must have begun the painter before any page is started.
 */
#include "app/classroom/WorksheetLayout.h"

#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/classroom/Diagram.h"

namespace kalvoran::app {

namespace {
using kalvoran::view::BoardLook;

// The page is laid out in millimetres of its printable area; `mm` is device pixels per millimetre.
class Sheet {
 public:
  // At 254 dpi, for example, mm_ is 10 pixels. The horizontal resolution serves for both
  // directions, and width and height are taken once, so the page size must not change while the
  // sheet is in use.
  Sheet(QPagedPaintDevice& device, QPainter& painter, const WorksheetOptions& options)
      : device_(device),
        painter_(painter),
        options_(options),
        mm_(device.logicalDpiX() / 25.4),
        width_(device.width()),
        height_(device.height()) {}

  double Mm(double length) const { return length * mm_; }
  int Width() const { return width_; }
  // Where the page's content begins and ends, below the title and above the page number.
  double Top() const { return Mm(13); }
  // The 7 mm kept free here are the strip in which BeginPage writes the page number.
  double Bottom() const { return height_ - Mm(7); }

  void SetFont(double heightMm, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels from millimetres, so text grows with the device like everything else. At
    // least 1, because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(Mm(heightMm))));
    font.setBold(bold);
    painter_.setFont(font);
  }

  // Starts a page (after the first) and writes its title line and its number.
  void BeginPage(const QString& heading) {
    // The device already stands on its first page; a new one here would leave an empty sheet in
    // front.
    if (pages_ > 0) device_.newPage();
    ++pages_;
    painter_.setPen(Qt::black);
    SetFont(5.5, true);
    const QRectF titleLine(0, 0, width_, Mm(9));
    painter_.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, heading);
    SetFont(3.5, false);
    painter_.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter,
                      QLocale(QLocale::German).toString(options_.date, QStringLiteral("d. MMMM yyyy")));
    painter_.setPen(QPen(Qt::black, Mm(0.3)));
    painter_.drawLine(QPointF(0, Mm(10)), QPointF(width_, Mm(10)));
    // The thicker pen was for the rule under the title only. The font, however, stays at the page
    // number's 3 mm, so callers set their own afterwards.
    painter_.setPen(Qt::black);
    SetFont(3, false);
    painter_.drawText(QRectF(0, Bottom(), width_, Mm(7)), Qt::AlignHCenter | Qt::AlignBottom,
                      QStringLiteral("Seite %1").arg(pages_));
  }

 private:
  QPagedPaintDevice& device_;
  QPainter& painter_;
  // Only a reference, so the options must outlive the sheet.
  const WorksheetOptions& options_;
  double mm_;
  int width_;
  int height_;
  int pages_ = 0;
};

// One diagram in its cell: the number and the side to move above the board, the answer line below.
void PaintCell(Sheet& sheet, QPainter& painter, const QRectF& cell, int number, const WorksheetItem& item,
               const BoardLook& look) {
  const double labelHeight = sheet.Mm(6);
  const double answerHeight = sheet.Mm(14);
  // The largest square that fits beside 8 mm of side space and between label and answer. On a
  // printable area of 180 by 267 mm a cell is 90 by 82.3 mm, so the height decides: min(82, 62.3)
  // = 62.3 mm.
  const int size = static_cast<int>(std::min(cell.width() - sheet.Mm(8), cell.height() - labelHeight - answerHeight));
  const double left = cell.left() + (cell.width() - size) / 2;
  const QRectF label(left, cell.top(), size, labelHeight);
  sheet.SetFont(4, true);
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1.").arg(number));
  sheet.SetFont(3.5, false);
  painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, DiagramCaption(item.position.whiteToMove));
  // The diagram is painted from the origin, so the origin moves to the board's corner; restore
  // undoes the move and whatever pen or brush the diagram leaves behind.
  painter.save();
  painter.translate(left, label.bottom());
  PaintDiagramVectors(painter, item.position, look, DiagramRequest{size, false});
  painter.restore();
  // 10 of the 14 mm reserved below the board, which leaves 4 mm before the next row.
  const double lineY = label.bottom() + size + sheet.Mm(10);
  sheet.SetFont(3.5, false);
  const QRectF answer(left, lineY - sheet.Mm(5), size, sheet.Mm(5));
  painter.drawText(answer, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Antwort:"));
  // Measured with the trailing space, so the line starts a little after the word. The metrics are
  // those of the current font, so the 3.5 mm font must be set by now.
  const double lineStart = left + painter.fontMetrics().horizontalAdvance(QStringLiteral("Antwort: "));
  painter.setPen(QPen(Qt::black, sheet.Mm(0.25)));
  painter.drawLine(QPointF(lineStart, lineY), QPointF(left + size, lineY));
  painter.setPen(Qt::black);
}

void PaintDiagramPages(Sheet& sheet, QPainter& painter, const std::vector<WorksheetItem>& items,
                       const WorksheetOptions& options, const BoardLook& look) {
  const double columnWidth = sheet.Width() / 2.0;
  const double rowHeight = (sheet.Bottom() - sheet.Top()) / 3;
  for (std::size_t index = 0; index < items.size(); ++index) {
    // Index 9 is place 3, so it goes to the second column of the second row as number 10; index 6
    // is place 0 again and opens the next page.
    const int place = static_cast<int>(index % kDiagramsPerPage);
    if (place == 0) sheet.BeginPage(options.title);
    const int column = place % 2;
    const int row = place / 2;
    const QRectF cell(column * columnWidth, sheet.Top() + row * rowHeight, columnWidth, rowHeight);
    PaintCell(sheet, painter, cell, static_cast<int>(index) + 1, items[index], look);
  }
}

// The moves of every game under its number, wrapped to the page, as many pages as they take.
void PaintSolutionPages(Sheet& sheet, QPainter& painter, const std::vector<WorksheetItem>& items,
                        const WorksheetOptions& options) {
  const QString heading = options.title + QString::fromUtf8(" – Lösungen");
  // Solutions start on a page of their own. With no items no diagram page was begun, and this one
  // becomes page 1.
  sheet.BeginPage(heading);
  const double numberWidth = sheet.Mm(10);
  const double textWidth = sheet.Width() - numberWidth;
  double y = sheet.Top();
  for (std::size_t index = 0; index < items.size(); ++index) {
    const QString moves = items[index].solution.empty() ? QString::fromUtf8("(keine Züge)")
                                                        : QString::fromStdString(items[index].solution);
    // Set before measuring, because boundingRect wraps the text with the painter's current font.
    sheet.SetFont(3.5, false);
    const QRectF bounds = painter.boundingRect(QRectF(numberWidth, y, textWidth, sheet.Bottom()),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, moves);
    // An entry that does not fit moves to the next page as a whole. One already at the top stays
    // there, since turning the page again would gain no room and leave a page with only its
    // heading.
    if (y > sheet.Top() && y + bounds.height() > sheet.Bottom()) {
      sheet.BeginPage(heading);
      y = sheet.Top();
    }
    // Set again in any case, as BeginPage may just have changed the font.
    sheet.SetFont(3.5, true);
    painter.drawText(QRectF(0, y, numberWidth, bounds.height()), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("%1.").arg(index + 1));
    // Back to the font that was measured, so that the lines break where the measured height
    // expects them.
    sheet.SetFont(3.5, false);
    painter.drawText(QRectF(numberWidth, y, textWidth, sheet.Bottom() - y),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, moves);
    y += bounds.height() + sheet.Mm(3);
  }
}
}  // namespace

BoardLook WorksheetLook(BoardLook look) {
  // look is a copy, so the caller's own look keeps its textures.
  look.SquareLight = {};
  look.SquareDark = {};
  look.BorderBitmap = {};
  look.DisplayCoordSides = kalvoran::view::DisplayCoords::All;
  return look;
}

bool PaintWorksheet(QPagedPaintDevice& device, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                    const BoardLook& look) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  Sheet sheet(device, painter, options);
  // Diagrams go first, so page numbers run on: twelve games fill pages 1 and 2, and the solutions
  // begin on page 3.
  PaintDiagramPages(sheet, painter, items, options, look);
  if (options.solutions) PaintSolutionPages(sheet, painter, items, options);
  // Ended explicitly, not by the destructor, so that the result can be returned.
  return painter.end();
}

}  // namespace kalvoran::app

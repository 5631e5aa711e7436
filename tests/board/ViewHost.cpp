/*
 * Makes a piece set of plain colours and the two pictures that pixel tests compare: a square
 * composed from the host's current look and piece images, which must be built first, and the same
 * square cut from what was painted.
 */
#include "ViewHost.h"

#include <QPainter>

namespace testing_board {

QRgb CellColour(int colour, int kind) { return qRgb(40 * kind + 10, colour == 0 ? 200 : 60, 100 + colour); }

kalvoran::platform::Bitmap SolidPieceSet(int width, int height) {
  kalvoran::platform::Bitmap set(width, height);
  const int c = height / 4;
  QPainter painter(&set.Surface());
  for (int colour = 0; colour < 2; ++colour)
    for (int kind = 0; kind < 6; ++kind) {
      // From the top, the rows are picture and mask for colour 0, then the same for colour 1. A
      // height of 160 gives cells of 40, and six of them need a width of 240.
      painter.fillRect(kind * c, 2 * colour * c, c, c, QColor(CellColour(colour, kind)));
      painter.fillRect(kind * c, 2 * colour * c + c, c, c, Qt::black);
    }
  return set;
}

QImage ExpectedSquare(ViewHost& host, kalvoran::rules::Square square, char letter) {
  const int s = host.look.SizeOfSquare;
  QImage expected(s, s, QImage::Format_RGB32);
  expected.fill(kalvoran::view::BoardView::IsLightSquare(square) ? host.look.SquareColorLight
                                                                 : host.look.SquareColorDark);
  const int index = host.view.PieceImageIndex(letter);
  if (index >= 0) {
    QPainter painter(&expected);
    // Centres the piece: a square of 40 and a cell of 32 leave a margin of 4.
    const int d = (s - host.view.PieceCellSize()) / 2;
    painter.drawImage(d, d, host.view.PieceImages().Image(index));
  }
  return expected;
}

QImage SquareArea(const ViewHost& host, kalvoran::rules::Square square) {
  const QPoint corner = host.view.SquareTopLeft(square);
  const int s = host.look.SizeOfSquare;
  return host.Surface().copy(corner.x(), corner.y(), s, s);
}

}  // namespace testing_board

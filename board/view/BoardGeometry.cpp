// Where things are: the squaring of the control, the corner of each square, the square under a
// point, square colours.
#include "board/view/BoardView.h"

namespace kalvoran::view {

BoardView::BoardView(kalvoran::platform::GraphicControl& control, BoardLook& look) : control_(control), look_(look) {
  for (auto& row : pieceImageIndices_)
    for (int& index : row) index = -1;
}

void BoardView::FixGeometry() {
  const int width = control_.Width();
  const int height = control_.Height();
  const int border = look_.SizeOfBorder;
  int square = ((width + height) / 2 - 2 * border) / 8;
  // A control smaller than its frame still gets squares of one pixel rather than none (or a
  // negative size); a giant request is held to a side the surface can be allocated for.
  if (8 * square + 2 * border > kMaxSide) square = (kMaxSide - 2 * border) / 8;
  if (square < 1) square = 1;
  look_.SizeOfSquare = square;
  const int side = 8 * square + 2 * border;
  if (side != width || side != height) control_.SetBounds(control_.Left(), control_.Top(), side, side);
}

QPoint BoardView::SquareTopLeft(kalvoran::rules::Square square) const {
  if (!kalvoran::rules::IsOnBoard(square)) return QPoint(0, 0);
  const int file = kalvoran::rules::FileOfSquare(square);
  const int rank = kalvoran::rules::RankOfSquare(square);
  const int s = look_.SizeOfSquare;
  if (look_.WhiteOnTop) return QPoint(look_.BoardLeft + (8 - file) * s, look_.BoardTop + (rank - 1) * s);
  return QPoint(look_.BoardLeft + (file - 1) * s, look_.BoardTop + (8 - rank) * s);
}

kalvoran::rules::Square BoardView::SquareAtPoint(int x, int y) const {
  const int s = look_.SizeOfSquare;
  // A square size not yet fixed by a paint (a setter stored nothing usable) hits nothing.
  if (s <= 0) return kalvoran::rules::Square::None;
  const int dx = x - look_.BoardLeft;
  const int dy = y - look_.BoardTop;
  const long long field = 8LL * s;  // wide: a square size stored but not yet painted may be huge
  if (dx < 0 || dx >= field || dy < 0 || dy >= field) return kalvoran::rules::Square::None;
  int col = dx / s;
  int row = dy / s;
  if (look_.WhiteOnTop) {
    col = 7 - col;
    row = 7 - row;
  }
  return kalvoran::rules::SquareFromIndex(row * 8 + col + 1);
}

bool BoardView::IsLightSquare(kalvoran::rules::Square square) {
  const int n = kalvoran::rules::SquareIndex(square) - 1;
  return n % 2 == (n / 8) % 2;
}

}  // namespace kalvoran::view

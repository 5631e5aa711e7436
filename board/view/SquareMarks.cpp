// The marks of keyboard play: the lifted square's tint and the focus frame.
#include "board/view/BoardView.h"

namespace kalvoran::view {

using kalvoran::platform::RectLTRB;

bool BoardView::PaintLiftedSquare(kalvoran::rules::Square square) {
  if (square != marks_.lifted || !kalvoran::rules::IsOnBoard(square)) return false;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const QPoint corner = SquareTopLeft(square);
  canvas.Brush().Color = QColor::fromRgb(kLiftedColour);
  canvas.FillRect(QRect(corner.x(), corner.y(), look_.SizeOfSquare, look_.SizeOfSquare));
  return true;
}

void BoardView::DrawFocusFrame() {
  if (!kalvoran::rules::IsOnBoard(marks_.focus)) return;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const QPoint corner = SquareTopLeft(marks_.focus);
  const int s = look_.SizeOfSquare;
  const int saved = canvas.SaveState();
  // A square smaller than the frame shows what fits of it.
  canvas.IntersectClipRect(QRect(corner.x(), corner.y(), s, s));
  const int w = kFocusRingWidth;
  for (int ring = 0; ring < 2; ++ring) {
    const int left = corner.x() + ring * w;
    const int top = corner.y() + ring * w;
    const int right = corner.x() + s - ring * w;
    const int bottom = corner.y() + s - ring * w;
    canvas.Brush().Color = QColor::fromRgb(ring == 0 ? kFocusOuterColour : kFocusInnerColour);
    canvas.FillRect(RectLTRB(left, top, right, top + w));
    canvas.FillRect(RectLTRB(left, bottom - w, right, bottom));
    canvas.FillRect(RectLTRB(left, top + w, left + w, bottom - w));
    canvas.FillRect(RectLTRB(right - w, top + w, right, bottom - w));
  }
  canvas.RestoreState(saved);
}

}  // namespace kalvoran::view

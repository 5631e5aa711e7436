// The marks over the squares: the lifted square's tint, the learner's aids and the focus frame.
#include <QPainterPath>

#include "board/view/BoardView.h"

namespace kalvoran::view {

using kalvoran::platform::RectLTRB;

// True means the whole square now has the lifted tint, false that nothing was painted. The fill is
// opaque, so aids and piece have to be drawn after it.
bool BoardView::PaintLiftedSquare(kalvoran::rules::Square square) {
  if (square != marks_.lifted || !kalvoran::rules::IsOnBoard(square)) return false;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const QPoint corner = SquareTopLeft(square);
  canvas.Brush().Color = QColor::fromRgb(kLiftedColour);
  canvas.FillRect(QRect(corner.x(), corner.y(), look_.SizeOfSquare, look_.SizeOfSquare));
  return true;
}

namespace {
// A band of width `w` along the inside of `r`'s edge, as four rectangles.
void FillBand(kalvoran::platform::Canvas& canvas, const QRect& r, int w) {
  canvas.FillRect(QRect(r.left(), r.top(), r.width(), w));
  // QRect::bottom() is the last row inside, hence the + 1. For a 10 by 10 rectangle at 0 and w = 3
  // this strip starts at row 7, and the side strips fill rows 3 to 6, so no pixel is filled twice.
  canvas.FillRect(QRect(r.left(), r.bottom() + 1 - w, r.width(), w));
  canvas.FillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w));
  canvas.FillRect(QRect(r.right() + 1 - w, r.top() + w, w, r.height() - 2 * w));
}
}  // namespace

void BoardView::PaintAidMarks(kalvoran::rules::Square square) {
  const SquareSet bit = SquareBit(square);
  // An off-board square has an empty bit, so it leaves at the test below just as an unmarked one
  // does.
  const SquareSet any = marks_.lastMove | marks_.targets | marks_.captures | marks_.threatened | marks_.hint;
  if ((any & bit) == 0) return;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const QPoint corner = SquareTopLeft(square);
  const int s = look_.SizeOfSquare;
  const QRect whole(corner, QSize(s, s));
  const int saved = canvas.SaveState();
  canvas.IntersectClipRect(whole);
  if (marks_.lastMove & bit) {
    const qreal leg = s / 4.0;
    // The far edges are l + s and t + s, not right() and bottom(), which lie one pixel short; the
    // triangles thus reach the square's true corners.
    const qreal l = whole.left(), t = whole.top(), r = l + s, b = t + s;
    QPainterPath path;
    path.addPolygon(QPolygonF({{l, t}, {l + leg, t}, {l, t + leg}}));
    path.addPolygon(QPolygonF({{r, t}, {r, t + leg}, {r - leg, t}}));
    path.addPolygon(QPolygonF({{l, b}, {l, b - leg}, {l + leg, b}}));
    path.addPolygon(QPolygonF({{r, b}, {r - leg, b}, {r, b - leg}}));
    canvas.Brush().Color = QColor::fromRgb(kLastMoveColour);
    canvas.FillPath(path);
  }
  // The band starts 4 pixels in, just inside the focus frame's two rings of 2, so the frame drawn
  // later does not cover it.
  const QRect band = whole.adjusted(kAidBandInset, kAidBandInset, -kAidBandInset, -kAidBandInset);
  if (marks_.targets & bit) {
    const qreal d = s / 4.0;
    QPainterPath path;
    // The centre is taken in real coordinates: for a 60-pixel square at 0 it is 30, where the
    // integer QRect would give 29. The dot is then 15 pixels across.
    path.addEllipse(QRectF(whole).center(), d / 2, d / 2);
    canvas.Brush().Color = QColor::fromRgb(kTargetColour);
    canvas.FillPath(path);
  }
  if (marks_.captures & bit) {
    canvas.Brush().Color = QColor::fromRgb(kTargetColour);
    FillBand(canvas, band, kAidBandWidth);
  }
  if (marks_.threatened & bit) {
    // An L in each corner of the band: the band with the middle of each side cut out.
    const int arm = s / 3;
    const int inner = canvas.SaveState();
    // With s = 60 the band is 52 wide and arm is 20, so this removes the middle 12 columns, and
    // the next line the middle 12 rows.
    canvas.ExcludeClipRect(QRect(band.left() + arm, band.top(), band.width() - 2 * arm, band.height()));
    canvas.ExcludeClipRect(QRect(band.left(), band.top() + arm, band.width(), band.height() - 2 * arm));
    canvas.Brush().Color = QColor::fromRgb(kThreatColour);
    FillBand(canvas, band, kAidBandWidth);
    // The cut-outs must go before the hint is drawn, or its frame would show the same gaps.
    canvas.RestoreState(inner);
  }
  if (marks_.hint & bit) {
    canvas.Brush().Color = QColor::fromRgb(kHintColour);
    // The capture band covers pixels 4 to 6 from the edge and the hint 8 to 10, so one pixel stays
    // free between them when a square has both.
    FillBand(canvas, whole.adjusted(kHintInset, kHintInset, -kHintInset, -kHintInset), kAidBandWidth);
  }
  canvas.RestoreState(saved);
}

// DrawPiece calls this after drawing on the focused square, so that the frame lies over the piece.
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
    // Ring 0 lies on the square's edge and ring 1 starts 2 pixels further in, directly against it.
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

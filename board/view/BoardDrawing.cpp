// Frame, labels, squares and grid lines.
#include <QString>

#include "board/view/BoardView.h"

namespace kalvoran::view {

using kalvoran::platform::RectLTRB;

kalvoran::platform::Canvas& BoardView::PrepareCanvas() {
  kalvoran::platform::Canvas& canvas = control_.Canvas();
  canvas.SetCopyMode(kalvoran::platform::CopyMode::SrcCopy);
  canvas.Brush().Style = kalvoran::platform::BrushStyle::Solid;
  return canvas;
}

BoardView::Measures BoardView::CurrentMeasures() const {
  return {control_.Width(), control_.Height(), look_.SizeOfBorder, look_.SizeOfSquare};
}

void BoardView::PaintSurface(const kalvoran::platform::Bitmap& texture, const QColor& colour) {
  kalvoran::platform::Canvas& canvas = control_.Canvas();
  if (IsBitmapUsable(texture)) {
    // Tiles from the control's origin over the whole control: every square of one colour cuts
    // its pixels out of one continuous pattern, so repainting a single square leaves no seam.
    const int bw = texture.Width();
    const int bh = texture.Height();
    const int columns = control_.Width() / bw + 1;
    const int rows = control_.Height() / bh + 1;
    canvas.TileBitmap(texture, QRect(0, 0, columns * bw, rows * bh));
  } else {
    canvas.Brush().Color = colour;
    canvas.FillRect(canvas.ClipRect());
  }
}

void BoardView::DrawBorder() {
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const auto [w, h, b, s] = CurrentMeasures();
  const int saved = canvas.SaveState();

  canvas.Brush().Color = look_.BorderColor;
  canvas.ExcludeClipRect(RectLTRB(b, b, w - b, h - b));
  PaintSurface(look_.BorderBitmap, look_.BorderColor);
  DrawFrameLabels(w, h);

  // Two closed rectangles: the control's edge, and one pixel outside the squares.
  canvas.Pen() = look_.LineStyle;
  canvas.MoveTo(0, 0);
  canvas.LineTo(w - 1, 0);
  canvas.LineTo(w - 1, w - 1);
  canvas.LineTo(0, w - 1);
  canvas.LineTo(0, 0);
  canvas.MoveTo(b - 1, b - 1);
  canvas.LineTo(w - b, b - 1);
  canvas.LineTo(w - b, w - b);
  canvas.LineTo(b - 1, w - b);
  canvas.LineTo(b - 1, b - 1);

  canvas.RestoreState(saved);
}

void BoardView::DrawFrameLabels(int w, int h) {
  kalvoran::platform::Canvas& canvas = control_.Canvas();
  const int b = look_.SizeOfBorder;
  const int s = look_.SizeOfSquare;
  canvas.Font() = look_.CoordFont;
  const char* letters = look_.WhiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
  // The point size serves as a pixel count to centre the labels; a font larger than the frame or
  // a square simply reaches over the edge of its place, and the clip keeps it inside the frame.
  const int fs = look_.CoordFont.Size;
  const int xb = (b - fs) / 2 + 1;
  const int off = (s - fs) / 2;
  const int q = canvas.TextHeight(QStringLiteral("0")) / 4;
  canvas.SetBkMode(kalvoran::platform::BackgroundMode::Transparent);
  const CoordSet sides = look_.DisplayCoordSides;
  if (sides == 0) return;
  for (int i = 0; i < 8; ++i) {
    const QString digit = QString::number(look_.WhiteOnTop ? i + 1 : 8 - i);
    const QString letter = QString(QLatin1Char(letters[i]));
    if (sides & DisplayCoords::West) canvas.TextOut(xb, b + i * s + off, digit);
    if (sides & DisplayCoords::East) canvas.TextOut(w - b + xb, b + i * s + off, digit);
    if (sides & DisplayCoords::North) canvas.TextOut(b + i * s + off, xb - q, letter);
    if (sides & DisplayCoords::South) canvas.TextOut(b + i * s + off, h - b + xb - q, letter);
  }
}

void BoardView::DrawSquares() {
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const auto [w, h, b, s] = CurrentMeasures();
  const int saved = canvas.SaveState();
  canvas.IntersectClipRect(RectLTRB(b, b, w - b, h - b));

  // Pass 0 paints the dark squares, pass 1 the light ones; each cuts the other colour's squares
  // out of the clip. On the screen the top-left square is light, turned or not.
  for (int pass = 0; pass < 2; ++pass) {
    const int passState = canvas.SaveState();
    for (int j = 0; j <= 3; ++j)
      for (int k = 0; k <= 7; ++k)
        canvas.ExcludeClipRect(QRect(look_.BoardLeft + (2 * j + ((k & 1) ^ pass)) * s, look_.BoardTop + k * s, s, s));
    if (pass == 0)
      PaintSurface(look_.SquareDark, look_.SquareColorDark);
    else
      PaintSurface(look_.SquareLight, look_.SquareColorLight);
    canvas.RestoreState(passState);
  }
  PaintLiftedSquare(marks_.lifted);
  for (int n = 1; n <= 64; ++n) PaintAidMarks(kalvoran::rules::SquareFromIndex(n));
  DrawGridLines();
  canvas.RestoreState(saved);
}

void BoardView::DrawGridLines() {
  if (!look_.BoardLines) return;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const auto [w, h, b, s] = CurrentMeasures();
  const int left = look_.BoardLeft;
  const int top = look_.BoardTop;
  canvas.Pen() = look_.LineStyle;
  for (int i = 1; i <= 7; ++i) {
    canvas.MoveTo(left + i * s, top);
    canvas.LineTo(left + i * s, h - top);
    canvas.MoveTo(left, top + i * s);
    canvas.LineTo(w - left, top + i * s);
  }
  DrawFocusFrame();
}

void BoardView::RepaintSquare(kalvoran::rules::Square square) {
  if (!kalvoran::rules::IsOnBoard(square)) return;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  kalvoran::platform::Canvas& canvas = PrepareCanvas();
  const QPoint corner = SquareTopLeft(square);
  const int s = look_.SizeOfSquare;
  const int saved = canvas.SaveState();
  canvas.IntersectClipRect(QRect(corner.x(), corner.y(), s, s));
  if (!PaintLiftedSquare(square)) {
    if (IsLightSquare(square))
      PaintSurface(look_.SquareLight, look_.SquareColorLight);
    else
      PaintSurface(look_.SquareDark, look_.SquareColorDark);
  }
  canvas.RestoreState(saved);
  PaintAidMarks(square);
  if (square == marks_.focus) DrawFocusFrame();
}

void BoardView::DrawBoard(std::string_view position) {
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  FixGeometry();
  DrawBorder();
  DrawSquares();
  DrawAllPieces(position);
  DrawFocusFrame();
}

}  // namespace kalvoran::view

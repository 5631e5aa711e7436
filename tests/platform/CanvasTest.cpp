/*
 * Draws through a Canvas onto a small QImage and reads the pixels back, so that clipping, line
 * ends, dash patterns, combining modes, bitmaps and text are pinned to exact results. Most tests
 * share a fixture whose image starts white; the canvas draws into that same image, and tests
 * refill the image directly between cases. Pen, brush, copy mode and clip stay set on the canvas
 * until changed, so the order of steps within a test matters. Rectangles made by RectLTRB exclude
 * their right and bottom edges.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <string>

#include "platform/Canvas.h"

using kalvoran::platform::Canvas;
using kalvoran::platform::RectLTRB;

namespace {

// Written as 0xAARRGGBB with full alpha, which is how QImage::pixel reports a Format_RGB32 pixel;
// without the leading FF no comparison would match.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// The image must be declared before the canvas, because members are initialised in that order and
// the canvas is built on the image. A QImage made from a size has undefined pixels, hence the
// fill.
struct CanvasFixture : testing::Test {
  QImage image{40, 30, QImage::Format_RGB32};
  Canvas canvas{image};
  CanvasFixture() { image.fill(kWhite); }

  int CountColour(QRgb colour, const QRect& area) const {
    int count = 0;
    // QRect::bottom and right name the last row and column inside the rectangle, so the loops
    // include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
    return count;
  }
  // Leaves its colour in the brush, which later drawing in the same test picks up.
  void Fill(QRgb colour, const QRect& rect) {
    canvas.Brush().Color = colour;
    canvas.FillRect(rect);
  }
};

TEST_F(CanvasFixture, FillIsLimitedByIntersectAndExclude) {
  canvas.IntersectClipRect(RectLTRB(5, 5, 25, 20));
  canvas.ExcludeClipRect(RectLTRB(10, 10, 15, 15));
  Fill(kRed, image.rect());
  // The clip lets through 20 by 15 pixels and the hole takes 25 of them: 275 stay red.
  EXPECT_EQ(CountColour(kRed, image.rect()), 20 * 15 - 5 * 5);
  EXPECT_EQ(image.pixel(5, 5), kRed);
  EXPECT_EQ(image.pixel(24, 19), kRed);
  EXPECT_EQ(image.pixel(25, 19), kWhite);  // right edge exclusive
  EXPECT_EQ(image.pixel(12, 12), kWhite);  // the hole
  EXPECT_EQ(canvas.ClipRect(), RectLTRB(5, 5, 25, 20));
}

TEST_F(CanvasFixture, SavedStatesRestoreClipAndBackgroundMode) {
  EXPECT_EQ(canvas.ClipRect(), image.rect());
  // SaveState returns a number that RestoreState takes to go back to that very state, dropping
  // those saved after it; -1 undoes just the latest. Here two states are saved, -1 takes back the
  // inner one and outer the other, so the count ends at 0 and further restores are refused.
  const int outer = canvas.SaveState();
  canvas.IntersectClipRect(RectLTRB(0, 0, 20, 30));
  canvas.SetBkMode(kalvoran::platform::BackgroundMode::Transparent);
  canvas.SaveState();
  canvas.ExcludeClipRect(RectLTRB(0, 0, 20, 10));
  // The hole spans the full width of the clip at its top, so the bounding rectangle itself
  // shrinks; a hole in the middle, as in the test above, leaves it alone.
  EXPECT_EQ(canvas.ClipRect(), RectLTRB(0, 10, 20, 30));
  ASSERT_TRUE(canvas.RestoreState(-1));
  EXPECT_EQ(canvas.ClipRect(), RectLTRB(0, 0, 20, 30));
  EXPECT_EQ(canvas.BkMode(), kalvoran::platform::BackgroundMode::Transparent);
  ASSERT_TRUE(canvas.RestoreState(outer));
  EXPECT_EQ(canvas.ClipRect(), image.rect());
  EXPECT_EQ(canvas.BkMode(), kalvoran::platform::BackgroundMode::Opaque);
  EXPECT_EQ(canvas.SavedStateCount(), 0);
  EXPECT_FALSE(canvas.RestoreState(-1));
  EXPECT_FALSE(canvas.RestoreState(3));
}

TEST_F(CanvasFixture, ClipFromNothingDoesNotDependOnTheImageSize) {
  canvas.ExcludeClipRect(RectLTRB(0, 0, 10, 10));
  // Assigning to the fixture's image swaps the pixels under the living canvas. A clip that had
  // been fixed as the old 40x30 area minus the hole would keep the fill from reaching (79, 59).
  image = QImage(80, 60, QImage::Format_RGB32);
  image.fill(kWhite);
  Fill(kRed, image.rect());
  EXPECT_EQ(image.pixel(79, 59), kRed);
  EXPECT_EQ(image.pixel(9, 9), kWhite);
}

struct LineCase {
  QPoint from, to;
};

TEST_F(CanvasFixture, LinesLeaveOutTheirEndPoint) {
  const LineCase cases[] = {
      {{2, 3}, {12, 3}},  {{12, 5}, {2, 5}},   {{4, 1}, {4, 11}},   {{6, 11}, {6, 1}},
      {{1, 1}, {11, 11}}, {{20, 2}, {10, 12}}, {{1, 20}, {30, 25}}, {{30, 28}, {25, 14}},
  };
  canvas.Pen().Color = kBlue;
  for (const LineCase& c : cases) {
    image.fill(kWhite);
    canvas.MoveTo(c.from.x(), c.from.y());
    canvas.LineTo(c.to.x(), c.to.y());
    // A line has one pixel per step along its longer axis, the start included and the end left
    // out: (1,20) to (30,25) gives 29. The pen still moves to the end, so a following LineTo
    // begins with the pixel this one omitted.
    const int steps = std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
    SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " -> " << c.to.x() << "," << c.to.y());
    EXPECT_EQ(CountColour(kBlue, image.rect()), steps);
    EXPECT_EQ(image.pixel(c.from), kBlue);
    EXPECT_EQ(image.pixel(c.to), kWhite);
    EXPECT_EQ(canvas.PenPos(), c.to);
  }
}

TEST_F(CanvasFixture, LinesObeyClipAndXorModeUndoesItself) {
  canvas.Pen().Color = kBlue;
  canvas.IntersectClipRect(RectLTRB(0, 0, 10, 30));
  canvas.MoveTo(0, 4);
  canvas.LineTo(30, 4);
  EXPECT_EQ(CountColour(kBlue, image.rect()), 10);
  canvas.ResetClip();

  Fill(kRed, RectLTRB(0, 10, 40, 20));
  const QImage before = image.copy();
  canvas.Pen().Mode = kalvoran::platform::PenMode::Xor;
  canvas.Pen().Color = 0xFF00FF00u;
  // Combining with the same colour twice gives back the first value, over white and red alike, so
  // the second pass must erase the first.
  for (int pass = 0; pass < 2; ++pass) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(39, 29);
    canvas.MoveTo(0, 15);
    canvas.LineTo(39, 15);
  }
  EXPECT_EQ(image, before);
}

TEST_F(CanvasFixture, DashedAndClearPens) {
  canvas.Pen().Color = kBlue;
  canvas.Pen().Style = kalvoran::platform::PenStyle::Clear;
  canvas.MoveTo(0, 0);
  canvas.LineTo(39, 0);
  EXPECT_EQ(CountColour(kBlue, image.rect()), 0);
  canvas.Pen().Style = kalvoran::platform::PenStyle::Dot;
  canvas.MoveTo(0, 1);
  canvas.LineTo(36, 1);
  EXPECT_EQ(CountColour(kBlue, image.rect()), 18);  // 3 on, 3 off
  // The pattern begins with a dash, not with its gap.
  EXPECT_EQ(image.pixel(0, 1), kBlue);
  EXPECT_EQ(image.pixel(2, 1), kBlue);
  EXPECT_EQ(image.pixel(3, 1), kWhite);
  canvas.Pen().Style = kalvoran::platform::PenStyle::Dash;
  canvas.MoveTo(0, 2);
  canvas.LineTo(24, 2);
  // Counts row 2 alone, since row 1 still holds the blue dots.
  EXPECT_EQ(CountColour(kBlue, QRect(0, 2, 40, 1)), 18);  // 18 on, 6 off
  EXPECT_EQ(image.pixel(17, 2), kBlue);
  EXPECT_EQ(image.pixel(18, 2), kWhite);
  // Dash-dot and dash-dot-dot: each drawn and skipped length in its turn, then again from the dash.
  const auto drawn = [&](int y) {
    std::string pixels;
    for (int x = 0; x < 30; ++x) pixels += image.pixel(x, y) == kBlue ? '#' : '.';
    return pixels;
  };
  canvas.Pen().Style = kalvoran::platform::PenStyle::DashDot;
  canvas.MoveTo(0, 3);
  canvas.LineTo(30, 3);
  // One period is 9 on, 6 off, 3 on, 6 off, 24 pixels in all, so 30 pixels end 6 into the next
  // dash. The following line starts with a full dash again: MoveTo does not carry the phase over.
  EXPECT_EQ(drawn(3), "#########......###......######");
  canvas.Pen().Style = kalvoran::platform::PenStyle::DashDotDot;
  canvas.MoveTo(0, 4);
  canvas.LineTo(30, 4);
  EXPECT_EQ(drawn(4), "#########...###...###...######");
}

// Each pen mode combines the pen's colour with the pixel below as its name says, for thin lines
// and wide ones alike.
TEST_F(CanvasFixture, EachPenModeCombinesPenAndBackgroundAsNamed) {
  using kalvoran::platform::PenMode;
  // The results can be worked out byte by byte. For red, 33 and 5A give 12 for Mask, 7B for Merge,
  // 69 for Xor and 96 for NotXor; Not inverts the background alone, 5A to A5. Alpha stays FF
  // throughout.
  constexpr QRgb kPen = 0xFF3366CCu, kBack = 0xFF5A0FF0u;
  const struct {
    PenMode mode;
    QRgb result;
  } cases[] = {
      {PenMode::Black, 0xFF000000u},  {PenMode::White, 0xFFFFFFFFu}, {PenMode::Nop, kBack},
      {PenMode::Not, 0xFFA5F00Fu},    {PenMode::Copy, kPen},         {PenMode::NotCopy, 0xFFCC9933u},
      {PenMode::Merge, 0xFF7B6FFCu},  {PenMode::Mask, 0xFF1206C0u},  {PenMode::Xor, 0xFF69693Cu},
      {PenMode::NotXor, 0xFF9696C3u},
  };
  canvas.Pen().Color = kPen;
  for (const auto& c : cases)
    for (const int width : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", width " << width);
      image.fill(kBack);
      canvas.Pen().Mode = c.mode;
      canvas.Pen().Width = width;
      canvas.MoveTo(5, 12);
      canvas.LineTo(30, 12);
      canvas.MoveTo(8, 3);
      canvas.LineTo(18, 25);
      // The two lines cross near (12, 12), where a mode such as Xor would be applied twice, so
      // each is sampled away from there. (13, 14) is the exact middle of the slanted line.
      EXPECT_EQ(image.pixel(20, 12), c.result);
      EXPECT_EQ(image.pixel(13, 14), c.result);
      EXPECT_EQ(image.pixel(35, 25), kBack);
    }
}

TEST_F(CanvasFixture, DrawAndCopyRectArePixelExactAndClipped) {
  kalvoran::platform::Bitmap bitmap(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) bitmap.Surface().setPixel(x, y, qRgb(10 * x, 20 * y, 77));
  canvas.IntersectClipRect(RectLTRB(0, 0, 12, 30));
  canvas.Draw(9, 5, bitmap);
  EXPECT_EQ(image.pixel(9, 5), qRgb(0, 0, 77));
  EXPECT_EQ(image.pixel(11, 7), qRgb(20, 40, 77));
  EXPECT_EQ(image.pixel(12, 5), kWhite);  // clipped away
  canvas.ResetClip();

  QImage target(4, 3, QImage::Format_RGB32);
  target.fill(kWhite);
  Canvas targetCanvas(target);
  targetCanvas.CopyRect(QRect(1, 1, 2, 2), bitmap.Image(), QRect(2, 1, 2, 2));
  EXPECT_EQ(target.pixel(0, 0), kWhite);
  // The target rectangle comes first, the source rectangle last: target (1, 1) takes bitmap pixel
  // (2, 1), and (2, 2) takes (3, 2).
  EXPECT_EQ(target.pixel(1, 1), qRgb(20, 20, 77));
  EXPECT_EQ(target.pixel(2, 2), qRgb(30, 40, 77));
}

// Each copy mode combines a bitmap with the pixels below as its name says, drawn or copied.
TEST_F(CanvasFixture, EachCopyModeCombinesTheBitmapWithWhatIsBelow) {
  using kalvoran::platform::CopyMode;
  // The same two colours as in the pen mode test, so SrcAnd, SrcPaint and SrcInvert must match
  // Mask, Merge and Xor there.
  constexpr QRgb kSource = 0xFF3366CCu, kBack = 0xFF5A0FF0u;
  kalvoran::platform::Bitmap bitmap(2, 2);
  bitmap.Surface().fill(kSource);
  const struct {
    CopyMode mode;
    QRgb result;
  } cases[] = {
      {CopyMode::SrcCopy, kSource},
      {CopyMode::SrcAnd, 0xFF1206C0u},
      {CopyMode::SrcPaint, 0xFF7B6FFCu},
      {CopyMode::SrcInvert, 0xFF69693Cu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    image.fill(kBack);
    canvas.SetCopyMode(c.mode);
    canvas.Draw(3, 3, bitmap);
    canvas.CopyRect(QRect(10, 3, 2, 2), bitmap.Image(), QRect(0, 0, 2, 2));
    EXPECT_EQ(image.pixel(4, 4), c.result);
    EXPECT_EQ(image.pixel(11, 4), c.result);
    EXPECT_EQ(image.pixel(5, 4), kBack);
  }
}

TEST_F(CanvasFixture, TextIsWrittenBelowAndRightOfItsCorner) {
  canvas.Font().Name = "Arial";
  canvas.Font().Size = 7;
  canvas.Font().Color = kBlue;
  const int height = canvas.TextHeight("0");
  EXPECT_GE(height, 9);
  EXPECT_LE(height, 12);
  // Needs a system where Arial resolves to Liberation Sans; with another font the height and width
  // checked here could differ.
  EXPECT_EQ(QFontInfo(canvas.Font().ToQFont()).family(), "Liberation Sans");

  Fill(kRed, image.rect());
  canvas.SetBkMode(kalvoran::platform::BackgroundMode::Transparent);
  canvas.TextOut(10, 8, "8");
  const QRect box(10, 8, canvas.TextWidth("8"), height);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kRed) {
        // Any pixel that is no longer pure red counts, blended glyph edges included, and each must
        // lie in the box measured by TextWidth and TextHeight.
        ++ink;
        EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
      }
  EXPECT_GT(ink, 5);

  // Opaque text lays its box in the brush colour first.
  canvas.SetBkMode(kalvoran::platform::BackgroundMode::Opaque);
  // The brush is still red from the fill, and a red box would not show on the red image.
  canvas.Brush().Color = kWhite;
  canvas.TextOut(0, 0, "1");
  EXPECT_EQ(image.pixel(0, 0), kWhite);
}

TEST_F(CanvasFixture, TouchedRectCoversWhatWasDrawnInsideTheClip) {
  canvas.IntersectClipRect(RectLTRB(0, 0, 20, 20));
  Fill(kRed, RectLTRB(15, 15, 30, 30));
  // The fill reaches to 30 but the clip ends at 20, and the fixture's own white fill bypasses the
  // canvas. Taking the rectangle also resets it, so the next call finds it empty.
  EXPECT_EQ(canvas.TakeTouchedRect(), RectLTRB(15, 15, 20, 20));
  EXPECT_TRUE(canvas.TakeTouchedRect().isEmpty());
  canvas.MoveTo(2, 2);
  canvas.LineTo(2, 8);
  // The line covers rows 2 to 7 of column 2, which with exclusive edges is 2, 2, 3, 8.
  EXPECT_EQ(canvas.TakeTouchedRect(), RectLTRB(2, 2, 3, 8));
}

}  // namespace

namespace {

TEST(CanvasTiling, TileBitmapEqualsDrawingEveryTileUnderTheClip) {
  kalvoran::platform::Bitmap tile(3, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) tile.Surface().setPixel(x, y, qRgb(50 * x, 60 * y, 9));
  QImage tiled(37, 29, QImage::Format_RGB32), looped(37, 29, QImage::Format_RGB32);
  tiled.fill(qRgb(255, 255, 255));
  looped.fill(qRgb(255, 255, 255));
  Canvas a(tiled), b(looped);
  for (Canvas* c : {&a, &b}) {
    c->IntersectClipRect(RectLTRB(5, 2, 30, 27));
    c->ExcludeClipRect(RectLTRB(10, 10, 17, 15));
  }
  // The area is rounded up to whole tiles, 39 by 32 for the 37 by 29 image, so the last column and
  // row run over the edge, as they do in the loop below.
  a.TileBitmap(tile, QRect(0, 0, (37 / 3 + 1) * 3, (29 / 4 + 1) * 4));
  for (int row = 0; row <= 29 / 4; ++row)
    for (int col = 0; col <= 37 / 3; ++col) b.Draw(col * 3, row * 4, tile);
  EXPECT_EQ(tiled, looped);
  // Guards against two images that agree because nothing was drawn: 7 and 5 leave remainder 1 when
  // divided by the tile sides 3 and 4, hence tile pixel (1, 1).
  EXPECT_EQ(tiled.pixel(7, 5), tile.Image().pixel(1, 1));
}

}  // namespace

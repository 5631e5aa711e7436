// A canvas over an image of device pixel ratio r: logical coordinates, whole device pixels.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/Canvas.h"

namespace kalvoran::platform {
namespace {

// The logical pixel a device pixel belongs to.
int LogicalOf(int device, qreal r) {
  int x = 0;
  while (Canvas::DeviceEdge(x + 1, r) <= device) ++x;
  return x;
}

QImage Target(int logical, qreal r) {
  QImage image(Canvas::DeviceEdge(logical, r), Canvas::DeviceEdge(logical, r), QImage::Format_RGB32);
  image.setDevicePixelRatio(r);
  image.fill(Qt::white);
  return image;
}

const qreal kRatios[] = {1.0, 1.25, 1.5, 2.0};

TEST(CanvasAtRatio, FillsAndLinesCoverWholeDevicePixelsWithoutGaps) {
  for (const qreal r : kRatios) {
    SCOPED_TRACE(r);
    QImage image = Target(23, r);
    Canvas canvas(image);
    EXPECT_EQ(canvas.Width(), 23);
    // Stripes of width 3 side by side, then a hole cut out by the clip, then a line.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 7; ++i) {
      canvas.Brush().Color = colours[i % 3];
      canvas.FillRect(QRect(1 + 3 * i, 1, 3, 21));
    }
    canvas.ExcludeClipRect(QRect(4, 4, 5, 5));
    canvas.Pen().Color = Qt::black;
    canvas.MoveTo(0, 6);
    canvas.LineTo(23, 6);
    canvas.Brush().Color = Qt::yellow;
    canvas.FillRect(QRect(10, 10, 2, 2));
    auto expected = [&](int x, int y) -> QRgb {
      if (x >= 10 && x < 12 && y >= 10 && y < 12) return qRgb(255, 255, 0);
      if (y == 6 && !(x >= 4 && x < 9)) return qRgb(0, 0, 0);
      if (x < 1 || x >= 22 || y < 1 || y >= 22) return qRgb(255, 255, 255);
      return colours[(x - 1) / 3 % 3].rgb();
    };
    for (int py = 0; py < image.height(); ++py)
      for (int px = 0; px < image.width(); ++px)
        ASSERT_EQ(image.pixel(px, py), expected(LogicalOf(px, r), LogicalOf(py, r))) << px << "," << py;
    EXPECT_EQ(canvas.Pixel(10, 10), qRgb(255, 255, 0));
  }
}

// On a canvas wider than tall each side keeps its own size, and a pixel is read at its own
// column and row.
TEST(CanvasAtRatio, WidthHeightAndPixelsKeepTheirOwnAxis) {
  for (const qreal r : kRatios) {
    SCOPED_TRACE(r);
    QImage image(Canvas::DeviceEdge(30, r), Canvas::DeviceEdge(17, r), QImage::Format_RGB32);
    image.setDevicePixelRatio(r);
    image.fill(Qt::white);
    Canvas canvas(image);
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 17);
    canvas.Brush().Color = Qt::red;
    canvas.FillRect(QRect(20, 3, 1, 1));
    canvas.Brush().Color = Qt::blue;
    canvas.FillRect(QRect(29, 16, 1, 1));
    EXPECT_EQ(canvas.Pixel(20, 3), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 20), 0u);  // below the canvas
    EXPECT_EQ(canvas.Pixel(29, 16), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(16, 12), qRgb(255, 255, 255));
  }
}

TEST(CanvasAtRatio, ImagesOfTheRatioUnscaledOthersScaledSmoothly) {
  for (const qreal r : kRatios) {
    SCOPED_TRACE(r);
    QImage image = Target(20, r);
    Canvas canvas(image);
    // Made for this ratio: pixel for pixel from the device pixel of the corner.
    QImage sharp(Canvas::DeviceEdge(6, r), Canvas::DeviceEdge(6, r), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sharp.height(); ++y)
      for (int x = 0; x < sharp.width(); ++x) sharp.setPixel(x, y, qRgb(10 * x, 10 * y, 99));
    sharp.setDevicePixelRatio(r);
    canvas.DrawImage(3, 3, sharp);
    const int corner = Canvas::DeviceEdge(3, r);
    for (int y = 0; y < sharp.height(); ++y)
      for (int x = 0; x < sharp.width(); ++x) ASSERT_EQ(image.pixel(corner + x, corner + y), sharp.pixel(x, y));
    // A plain image (ratio 1) split red | blue: at a higher ratio the edge blends.
    QImage plain(4, 4, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::red);
    QPainter(&plain).fillRect(2, 0, 2, 4, Qt::blue);
    canvas.DrawImage(12, 12, plain);
    int blended = 0;
    const int row = Canvas::DeviceEdge(14, r);
    for (int x = Canvas::DeviceEdge(12, r); x < Canvas::DeviceEdge(16, r); ++x) {
      const QRgb p = image.pixel(x, row);
      blended += p != qRgb(255, 0, 0) && p != qRgb(0, 0, 255);
    }
    EXPECT_EQ(blended > 0, r != 1.0);
  }
}

}  // namespace
}  // namespace kalvoran::platform

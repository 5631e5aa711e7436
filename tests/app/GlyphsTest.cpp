// The window's glyphs are drawn at the size and pixel density they are shown at.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/Glyphs.h"

namespace kalvoran::app {
namespace {

long long AlphaSum(const QImage& image) {
  long long sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
  return sum;
}

TEST(Glyphs, DrawnAtTheDevicePixelRatioNotBlownUp) {
  for (const Glyph glyph : {Glyph::ArrowLeft, Glyph::ArrowRight, Glyph::CircularArrow, Glyph::Tick, Glyph::Cross}) {
    SCOPED_TRACE(static_cast<int>(glyph));
    const QIcon icon = MakeGlyph(glyph);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      const QImage one = icon.pixmap(QSize(16, 16), 1.0, mode).toImage();
      const QPixmap twoPixmap = icon.pixmap(QSize(16, 16), 2.0, mode);
      const QImage two = twoPixmap.toImage();
      ASSERT_EQ(one.size(), QSize(16, 16));
      ASSERT_EQ(two.size(), QSize(32, 32));
      EXPECT_EQ(twoPixmap.devicePixelRatio(), 2.0);
      // The same picture: four times the covered area, give or take the edges.
      const long long area1 = AlphaSum(one), area2 = AlphaSum(two);
      ASSERT_GT(area1, 0);
      EXPECT_NEAR(static_cast<double>(area2) / area1, 4.0, 0.4);
      // Yet not the 16-pixel picture with each pixel doubled: its edges are finer.
      const QImage blownUp = one.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      int differing = 0, covered = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          if (qAlpha(two.pixel(x, y)) == 0 && qAlpha(blownUp.pixel(x, y)) == 0) continue;
          ++covered;
          differing += std::abs(qAlpha(two.pixel(x, y)) - qAlpha(blownUp.pixel(x, y))) > 40;
        }
      EXPECT_GT(differing * 10, covered) << differing << " of " << covered;
    }
  }
}

}  // namespace
}  // namespace kalvoran::app

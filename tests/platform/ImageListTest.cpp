#include <gtest/gtest.h>

#include "platform/ImageList.h"

using kalvoran::platform::Bitmap;
using kalvoran::platform::ImageList;

namespace {
// A 4×4 image in red; its mask is white (transparent) except for a 2×2 block at (1, 1), which
// is black, and one grey pixel at (3, 0), which counts as part of the image too.
void MakePair(Bitmap& image, Bitmap& mask) {
  image = Bitmap(4, 4);
  image.Surface().fill(qRgb(255, 0, 0));
  mask = Bitmap(4, 4);
  mask.Surface().fill(qRgb(255, 255, 255));
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 2; ++x) mask.Surface().setPixel(x, y, qRgb(0, 0, 0));
  mask.Surface().setPixel(3, 0, qRgb(200, 200, 200));
}
}  // namespace

TEST(ImageList, WhiteMaskPixelsAreTransparent) {
  Bitmap image, mask;
  MakePair(image, mask);
  ImageList list(4, 4);
  EXPECT_EQ(list.Add(image, &mask), 0);
  EXPECT_EQ(list.Add(image, nullptr), 1);
  EXPECT_EQ(list.Count(), 2);

  QImage target(10, 10, QImage::Format_RGB32);
  target.fill(qRgb(0, 0, 255));
  kalvoran::platform::Canvas canvas(target);
  list.Draw(canvas, 3, 2, 0);
  int red = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) red += target.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_EQ(red, 5);
  EXPECT_EQ(target.pixel(4, 3), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(6, 2), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(3, 2), qRgb(0, 0, 255));

  // Disabled, the image's shape is drawn in a flat grey; what the mask leaves out stays.
  target.fill(qRgb(0, 0, 255));
  list.Draw(canvas, 3, 2, 0, false);
  EXPECT_EQ(target.pixel(4, 3), qRgb(0x80, 0x80, 0x80));
  EXPECT_EQ(target.pixel(6, 2), qRgb(0x80, 0x80, 0x80));
  EXPECT_EQ(target.pixel(3, 2), qRgb(0, 0, 255));

  // Without a mask the whole cell is drawn; an index outside the list draws nothing.
  target.fill(qRgb(0, 0, 255));
  list.Draw(canvas, 0, 0, 1);
  list.Draw(canvas, 5, 5, 2);
  list.Draw(canvas, 5, 5, -1);
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_TRUE(list.Image(2).isNull());
}

TEST(ImageList, SetSizeEmptiesAndSmallSourcesStayTransparentOutside) {
  ImageList list(4, 4);
  Bitmap image, mask;
  MakePair(image, mask);
  list.Add(image, &mask);
  list.SetSize(6, 6);
  EXPECT_EQ(list.Count(), 0);
  list.Add(image, nullptr);
  EXPECT_EQ(qAlpha(list.Image(0).pixel(3, 3)), 255);
  EXPECT_EQ(qAlpha(list.Image(0).pixel(5, 5)), 0);
}

// A cell has a width and a height of its own; an image or a mask that falls short on one side
// leaves the cell transparent beyond it on that side only.
TEST(ImageList, CellsKeepBothSidesAndShortSourcesLeaveTheRestTransparent) {
  const auto filled = [](int width, int height, QRgb colour) {
    Bitmap bitmap(width, height);
    bitmap.Surface().fill(colour);
    return bitmap;
  };
  const auto alpha = [](const QImage& cell, int x, int y) { return qAlpha(cell.pixel(x, y)); };
  ImageList list(6, 3);
  list.Add(filled(4, 2, qRgb(255, 0, 0)), nullptr);
  ASSERT_EQ(list.Image(0).size(), QSize(6, 3));
  EXPECT_EQ(alpha(list.Image(0), 3, 1), 255);
  EXPECT_EQ(alpha(list.Image(0), 5, 0), 0);  // right of the image
  EXPECT_EQ(alpha(list.Image(0), 0, 2), 0);  // below it

  list.SetSize(3, 6);
  const Bitmap image = filled(4, 4, qRgb(255, 0, 0));
  const Bitmap narrow = filled(2, 4, qRgb(0, 0, 0)), low = filled(4, 2, qRgb(0, 0, 0));
  list.Add(image, &narrow);
  list.Add(image, &low);
  ASSERT_EQ(list.Image(0).size(), QSize(3, 6));
  EXPECT_EQ(alpha(list.Image(0), 1, 3), 255);
  EXPECT_EQ(alpha(list.Image(0), 2, 0), 0);  // right of the mask
  EXPECT_EQ(alpha(list.Image(1), 2, 1), 255);
  EXPECT_EQ(alpha(list.Image(1), 0, 2), 0);  // below the mask
}

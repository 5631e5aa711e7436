/*
 * Treats Bitmap as an owner of opaque pixels, written through Surface and read through Image. Null
 * sources, zero sizes and failed loads must all end in the empty state, while copying and resizing
 * must keep the pixels.
 */
#include <gtest/gtest.h>

#include "platform/Bitmap.h"

using kalvoran::platform::Bitmap;

TEST(Bitmap, AssignCopiesAndNothingEmpties) {
  Bitmap source(6, 4);
  source.Surface().fill(qRgb(1, 2, 3));
  Bitmap copy;
  EXPECT_TRUE(copy.Empty());
  copy.Assign(&source);
  source.Surface().fill(qRgb(9, 9, 9));  // the copy must not follow its source
  EXPECT_EQ(copy.Width(), 6);
  EXPECT_EQ(copy.Height(), 4);
  EXPECT_EQ(copy.Image().pixel(5, 3), qRgb(1, 2, 3));
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  copy.Assign(&copy);
  EXPECT_TRUE(copy.Empty());
}

TEST(Bitmap, SetSizeKeepsPixelsAndZeroEmpties) {
  Bitmap bitmap(2, 2);
  bitmap.Surface().fill(qRgb(5, 5, 5));
  // From 2x2 to 3x1: column 1 survives, and the new column 2 is white.
  bitmap.SetSize(3, 1);
  EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(5, 5, 5));
  EXPECT_EQ(bitmap.Image().pixel(2, 0), qRgb(255, 255, 255));
  // One side alone may change, either one.
  bitmap.SetSize(3, 4);
  EXPECT_EQ(bitmap.Height(), 4);
  EXPECT_EQ(bitmap.Image().pixel(1, 3), qRgb(255, 255, 255));
  bitmap.SetSize(5, 4);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(5, 5, 5));
  // One zero side is enough, whatever the other is.
  bitmap.SetSize(0, 7);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, TransparentSourcesAreLaidOverWhite) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));
  image.setPixel(1, 0, qRgba(10, 20, 30, 255));
  const Bitmap bitmap(image);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(10, 20, 30));
}

TEST(Bitmap, MissingResourceLeavesItEmpty) {
  // Starts with a size so that a failed load has old pixels to drop.
  Bitmap bitmap(3, 3);
  EXPECT_FALSE(bitmap.LoadFromResourceName("NO_SUCH_BITMAP"));
  EXPECT_TRUE(bitmap.Empty());
}

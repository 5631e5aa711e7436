#pragma once
// A bitmap: an opaque 32-bit image with a width and a height, copyable by value and by
// Assign, loadable from a named bitmap resource of the program. An empty bitmap has no pixels.

#include <QImage>
#include <QString>

namespace kalvoran::platform {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);
  explicit Bitmap(const QImage& image);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull() || Width() <= 0 || Height() <= 0; }

  // New pixels are white; existing pixels keep their place. A size of 0 empties the bitmap.
  void SetSize(int width, int height);
  // Copies the pixels of source; nullptr (no bitmap given) empties this one.
  void Assign(const Bitmap* source);
  // Fills the bitmap from the program's bitmap resource of that name (Qt resource
  // ":/bitmaps/NAME"). On failure the bitmap is left empty and false is returned.
  bool LoadFromResourceName(const QString& name);
  // The resource path LoadFromResourceName reads for a name.
  static QString ResourcePath(const QString& name);

  const QImage& Image() const { return image_; }
  // The pixels, for a canvas to draw on.
  QImage& Surface() { return image_; }

  bool operator==(const Bitmap& other) const { return image_ == other.image_; }

 private:
  QImage image_;
};

}  // namespace kalvoran::platform

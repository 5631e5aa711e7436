#pragma once
// A list of images of one size, each made transparent through a mask: where the mask is white
// the image is transparent, every other mask pixel keeps the image's pixel. Images are stored
// ready to draw (alpha 0 or 255), so drawing never looks at the mask again.

#include <QImage>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace kalvoran::platform {

enum class ImageDrawingStyle { Normal, Transparent, Focus, Selected };

class ImageList {
 public:
  ImageList(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changes the cell size; the list is emptied.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }
  void Clear() { images_.clear(); }

  bool Masked() const { return masked_; }
  void SetMasked(bool value) { masked_ = value; }
  ImageDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(ImageDrawingStyle value) { drawingStyle_ = value; }

  // Adds an image with its mask (read from their top-left cells of the list's size; missing
  // pixels count as transparent) and returns its index. Without a mask, or in an unmasked
  // list, the image is opaque.
  int Add(const Bitmap& image, const Bitmap* mask);
  // The ready-to-draw image that Add makes of an image and its mask for cells of width × height.
  static QImage Masked(const Bitmap& image, const Bitmap* mask, int width, int height);
  // Adds an image that carries its own transparency, made for a screen of its device pixel ratio
  // (a cell of Width() × Height() logical pixels holds about ratio times as many device pixels).
  int AddImage(const QImage& image);
  // Draws image `index` with its top-left corner at (x, y) in logical pixels; nothing for an
  // index not in the list.
  void Draw(Canvas& canvas, int x, int y, int index, bool enabled = true) const;
  // The ready-to-draw image (premultiplied alpha), or a null image for an index not in the list.
  const QImage& Image(int index) const;

 private:
  int width_;
  int height_;
  bool masked_ = true;
  ImageDrawingStyle drawingStyle_ = ImageDrawingStyle::Normal;
  std::vector<QImage> images_;
};

}  // namespace kalvoran::platform

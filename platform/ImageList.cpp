/*
 * Turns bitmaps into premultiplied cells as they are added, so Draw only picks a cell by index. An
 * index is a position in the vector and stays good until Clear or SetSize empties the list. Add
 * crops or pads to the list's size, while AddImage keeps the image's own.
 */
#include "platform/ImageList.h"

#include <QPainter>

namespace kalvoran::platform {

ImageList::ImageList(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}

void ImageList::SetSize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  images_.clear();
}

int ImageList::Add(const Bitmap& image, const Bitmap* mask) {
  // The flag counts at the moment of adding; changing it later leaves stored images as they are.
  images_.push_back(Masked(image, masked_ ? mask : nullptr, width_, height_));
  return Count() - 1;
}

QImage ImageList::Masked(const Bitmap& image, const Bitmap* mask, int width, int height) {
  QImage cell(width, height, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  const bool useMask = mask != nullptr;
  for (int y = 0; y < height; ++y) {
    QRgb* out = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (x >= image.Width() || y >= image.Height()) continue;
      if (useMask) {
        const bool insideMask = x < mask->Width() && y < mask->Height();
        // The mask's alpha is ignored and only pure white hides a pixel: 0xFEFEFE keeps it.
        if (!insideMask || (mask->Image().pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) continue;
      }
      // At alpha 255 premultiplied and plain colour values are equal, so the RGB bits can be
      // copied unscaled.
      out[x] = 0xFF000000u | (image.Image().pixel(x, y) & 0xFFFFFFu);
    }
  }
  return cell;
}

int ImageList::AddImage(const QImage& image) {
  images_.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return Count() - 1;
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  if (enabled) {
    canvas.DrawImage(x, y, images_[static_cast<std::size_t>(index)]);
    return;
  }
  // The disabled look: the piece's shape in a flat grey.
  QImage grey = images_[static_cast<std::size_t>(index)];
  QPainter painter(&grey);
  // SourceIn scales the grey by the alpha already in the copy, so transparent pixels stay
  // transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(grey.rect(), QColor(0x80, 0x80, 0x80));
  painter.end();
  canvas.DrawImage(x, y, grey);
}

const QImage& ImageList::Image(int index) const {
  static const QImage kNone;
  if (index < 0 || index >= Count()) return kNone;
  return images_[static_cast<std::size_t>(index)];
}

}  // namespace kalvoran::platform

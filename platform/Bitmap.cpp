/*
 * Keeps pixels as opaque RGB32: images given or loaded pass through Opaque, and resized ones are
 * created in that format. A null QImage stands for the empty bitmap, so a failed load simply
 * leaves one behind.
 */
#include "platform/Bitmap.h"

#include <QPainter>

namespace kalvoran::platform {

namespace {
QImage Opaque(const QImage& image) {
  if (image.isNull()) return QImage();
  // No pixels are copied here: QImage shares its data until one side writes.
  if (image.format() == QImage::Format_RGB32) return image;
  // Bitmaps have no transparency: whatever alpha a source carries is laid over white.
  if (image.hasAlphaChannel()) {
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}
}  // namespace

Bitmap::Bitmap(int width, int height) { SetSize(width, height); }

Bitmap::Bitmap(const QImage& image) : image_(Opaque(image)) {}

void Bitmap::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  // An unchanged size keeps the image untouched. Otherwise the old pixels are drawn at the origin,
  // so shrinking cuts them off at the right and bottom.
  if (width == Width() && height == Height()) return;
  QImage resized(width, height, QImage::Format_RGB32);
  resized.fill(Qt::white);
  if (!image_.isNull()) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
  }
  image_ = resized;
}

void Bitmap::Assign(const Bitmap* source) {
  if (source == this) return;
  image_ = source ? source->image_ : QImage();
}

QString Bitmap::ResourcePath(const QString& name) { return QStringLiteral(":/bitmaps/") + name; }

bool Bitmap::LoadFromResourceName(const QString& name) {
  QImage loaded(ResourcePath(name));
  image_ = Opaque(loaded);
  return !Empty();
}

}  // namespace kalvoran::platform

/*
 * Draws on a borrowed image by turning logical coordinates into device pixels, limiting the work
 * to the clip and recording the logical area in Touch. Most drawing goes through DevicePixels, a
 * view of the target's own memory at ratio 1, with a painter that lives for one call. Thin lines
 * that are slanted, dashed or not in copy mode are instead combined pixel by pixel in the scan
 * lines. Brush, pen, font, copy mode and clip are state that later calls read, and LineTo also
 * continues from the position the previous MoveTo or LineTo left.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace kalvoran::platform {

namespace {

// "No clip" as a region: far larger than any image, so that clipping from nothing does not
// depend on the size the image has at that moment.
const QRect kUnbounded(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);

QPainter::CompositionMode CompositionFor(CopyMode mode) {
  switch (mode) {
    case CopyMode::SrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::SrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::SrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case CopyMode::SrcCopy: break;
  }
  return QPainter::CompositionMode_Source;
}

// Dash patterns of one-pixel lines, as alternating lengths of drawn and skipped pixels.
struct DashPattern {
  // Even positions are drawn and odd ones skipped; only the first count entries are used.
  int lengths[6];
  int count;
};

const DashPattern* PatternFor(PenStyle style) {
  static const DashPattern dash{{18, 6}, 2};
  static const DashPattern dot{{3, 3}, 2};
  static const DashPattern dashDot{{9, 6, 3, 6}, 4};
  static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
  switch (style) {
    case PenStyle::Dash: return &dash;
    case PenStyle::Dot: return &dot;
    case PenStyle::DashDot: return &dashDot;
    case PenStyle::DashDotDot: return &dashDotDot;
    default: return nullptr;
  }
}

// Reduces the pixel's index to a position within one period, then walks the runs until it falls
// inside one. For {9, 6, 3, 6} the period is 24: index 40 becomes 16, passes 9 and 6 to leave 1,
// and lies in the third run, which is drawn. A null pattern means a solid line.
bool PatternDraws(const DashPattern* pattern, int index) {
  if (!pattern) return true;
  int period = 0;
  for (int i = 0; i < pattern->count; ++i) period += pattern->lengths[i];
  int pos = index % period;
  for (int i = 0; i < pattern->count; ++i) {
    if (pos < pattern->lengths[i]) return i % 2 == 0;
    pos -= pattern->lengths[i];
  }
  return true;
}

// Combines only the 24 colour bits and then sets alpha to 0xFF, because the inverting modes would
// otherwise flip alpha as well. Xor undoes itself: red over white gives 0x00FFFF, and red over
// that gives white again.
QRgb CombinePen(PenMode mode, QRgb pen, QRgb dest) {
  const QRgb p = pen & 0xFFFFFFu;
  const QRgb d = dest & 0xFFFFFFu;
  QRgb r = d;
  switch (mode) {
    case PenMode::Black: r = 0; break;
    case PenMode::White: r = 0xFFFFFFu; break;
    case PenMode::Nop: r = d; break;
    case PenMode::Not: r = ~d; break;
    case PenMode::Copy: r = p; break;
    case PenMode::NotCopy: r = ~p; break;
    case PenMode::Merge: r = p | d; break;
    case PenMode::Mask: r = p & d; break;
    case PenMode::Xor: r = p ^ d; break;
    case PenMode::NotXor: r = ~(p ^ d); break;
  }
  return 0xFF000000u | (r & 0xFFFFFFu);
}

// Serves wide lines only. Qt measures these dashes in multiples of the pen width, whereas the
// lengths in PatternFor are fixed pixel counts.
Qt::PenStyle QtStyleFor(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace

// Uses floor rather than a cast alone so that halves go up on both sides of zero: at ratio 1.5, 1
// maps to 2 and -1 maps to -1.
int Canvas::DeviceEdge(int x, qreal ratio) {
  if (ratio == 1.0) return x;
  return static_cast<int>(std::floor(x * ratio + 0.5));
}

// Maps both edges instead of scaling the width, so neighbours share an edge but equal logical
// widths may differ in device pixels. At ratio 1.5 the edges 0, 1, 2, 3 become 0, 2, 3, 5, giving
// widths of 2, 1 and 2.
QRect Canvas::DeviceRect(const QRect& rect, qreal ratio) {
  if (ratio == 1.0) return rect;
  return RectLTRB(DeviceEdge(rect.x(), ratio), DeviceEdge(rect.y(), ratio), DeviceEdge(rect.x() + rect.width(), ratio),
                  DeviceEdge(rect.y() + rect.height(), ratio));
}

QRegion Canvas::DeviceRegion(const QRegion& region, qreal ratio) {
  if (ratio == 1.0) return region;
  // The rectangles of a region do not overlap and share whole edges; mapped edge by edge they
  // still tile the same area, so the result has neither gaps nor overlaps.
  QRegion device;
  for (const QRect& r : region) device += DeviceRect(r, ratio);
  return device;
}

// Rounds to the nearest logical pixel, so the last one may be only partly backed by the image: 301
// device pixels at ratio 1.5 give 201, whose right edge would map to 302.
int Canvas::Width() const {
  const qreal r = Ratio();
  return r == 1.0 ? target_->width() : qRound(target_->width() / r);
}

int Canvas::Height() const {
  const qreal r = Ratio();
  return r == 1.0 ? target_->height() : qRound(target_->height() / r);
}

// The returned image owns no memory, so it must not outlive the target's buffer or be kept across
// a reallocation. Calling bits() first detaches the target from any QImage sharing its pixels,
// which keeps those copies unchanged by the drawing.
QImage Canvas::DevicePixels() {
  QImage device(target_->bits(), target_->width(), target_->height(), target_->bytesPerLine(), target_->format());
  // Resolution is carried over because a painter uses it to size fonts given in points.
  device.setDotsPerMeterX(target_->dotsPerMeterX());
  device.setDotsPerMeterY(target_->dotsPerMeterY());
  if (target_->format() == QImage::Format_Indexed8) device.setColorTable(target_->colorTable());
  return device;
}

// The clip is set before scaling because its region is already in device pixels; a painter reads a
// clip region in the coordinates in force when it is set. The device must outlive the painter, so
// callers declare it first.
void Canvas::BeginDevicePainter(QPainter& painter, QImage& device, bool scaled) {
  painter.begin(&device);
  const qreal r = Ratio();
  if (clip_) painter.setClipRegion(DeviceRegion(EffectiveClip(), r));
  if (scaled && r != 1.0) painter.scale(r, r);
}

QImage Canvas::AtRatio(const QImage& image) const {
  const qreal r = Ratio();
  if (r == 1.0 || image.isNull()) return image;
  return image.scaled(DeviceEdge(image.width(), r), DeviceEdge(image.height(), r), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

// An absent clip_ means the whole image, while a present but empty region means nothing can be
// drawn. The intersection is needed because a stored clip may extend far beyond the image.
QRegion Canvas::EffectiveClip() const {
  const QRegion whole(0, 0, Width(), Height());
  return clip_ ? (*clip_ & whole) : whole;
}

// Takes logical coordinates and grows one bounding rectangle, so the result can include pixels
// between two separate drawings. Work that lies wholly outside the clip's bounds leaves it
// unchanged.
void Canvas::Touch(const QRect& rect) {
  const QRect visible = rect & EffectiveClip().boundingRect();
  if (!visible.isEmpty()) touched_ = touched_.isEmpty() ? visible : (touched_ | visible);
}

QRect Canvas::TakeTouchedRect() {
  const QRect result = touched_;
  touched_ = QRect();
  return result;
}

QRect Canvas::ClipRect() const { return EffectiveClip().boundingRect(); }

QRegion Canvas::ClipRegion() const { return EffectiveClip(); }

void Canvas::IntersectClipRect(const QRect& rect) {
  // normalized() accepts rectangles given with negative width or height. A result without any area
  // is still stored as a clip and blocks drawing until it is reset or restored.
  clip_ = (clip_ ? *clip_ : QRegion(kUnbounded)) & QRegion(rect.normalized());
}

void Canvas::ExcludeClipRect(const QRect& rect) {
  clip_ = (clip_ ? *clip_ : QRegion(kUnbounded)) - QRegion(rect.normalized());
}

int Canvas::SaveState() {
  saved_.push_back(SavedState{clip_, bkMode_});
  return static_cast<int>(saved_.size());
}

// Positive levels count from 1 at the oldest state, negative ones back from the latest. With three
// states saved, -1 selects index 2; level 2 selects index 1 and leaves one state on the stack.
// Level 0 becomes index -1 and is refused.
bool Canvas::RestoreState(int level) {
  const int count = static_cast<int>(saved_.size());
  const int index = level < 0 ? count + level : level - 1;
  if (index < 0 || index >= count) return false;
  clip_ = saved_[static_cast<std::size_t>(index)].clip;
  bkMode_ = saved_[static_cast<std::size_t>(index)].bkMode;
  saved_.resize(static_cast<std::size_t>(index));
  return true;
}

void Canvas::FillRect(const QRect& rect) {
  if (brush_.Style == BrushStyle::Clear) return;
  // The clip is applied by filling only the pieces of this region, so the painter needs no clip of
  // its own.
  const QRegion area = EffectiveClip() & QRegion(rect.normalized());
  if (area.isEmpty()) return;
  QImage device = DevicePixels();
  QPainter painter(&device);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QColor color = brush_.Color.rgb();  // fills are opaque
  for (const QRect& r : DeviceRegion(area, Ratio())) painter.fillRect(r, color);
  Touch(area.boundingRect());
}

void Canvas::FillPath(const QPainterPath& path) {
  if (brush_.Style == BrushStyle::Clear || path.isEmpty()) return;
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, true);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, QColor(brush_.Color.rgb()));
  // toAlignedRect rounds outwards, so edge pixels that are only partly covered count as touched.
  Touch(path.boundingRect().toAlignedRect());
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  if (bitmap.Empty()) return;
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, false);
  painter.setCompositionMode(CompositionFor(copyMode_));
  painter.drawImage(DeviceEdge(x, Ratio()), DeviceEdge(y, Ratio()), AtRatio(bitmap.Image()));
  Touch(QRect(x, y, bitmap.Width(), bitmap.Height()));
}

void Canvas::TileBitmap(const Bitmap& bitmap, const QRect& area) {
  if (bitmap.Empty() || area.isEmpty()) return;
  const int bw = bitmap.Width();
  const int bh = bitmap.Height();
  // Snap the area outwards to whole tiles anchored at the origin.
  auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // Plain division rounds towards zero and would miss the tile left of the origin: for left -5 and
  // width 8, floorDiv gives -1 and the tile starts at -8.
  const int left = floorDiv(area.left(), bw) * bw;
  const int top = floorDiv(area.top(), bh) * bh;
  // QRect::right() is the last column inside the area, so the tile holding it is found first and
  // one is added for the exclusive edge. With width 8, a last column of 20 gives 24.
  const int right = (floorDiv(area.right(), bw) + 1) * bw;
  const int bottom = (floorDiv(area.bottom(), bh) + 1) * bh;
  // Cutting to the clip's bounds spares needless painting and does not shift the pattern, which
  // stays anchored by the brush origin.
  const QRect tiles = RectLTRB(left, top, right, bottom) & EffectiveClip().boundingRect();
  if (tiles.isEmpty()) return;
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, false);
  painter.setCompositionMode(CompositionFor(copyMode_));
  // Above ratio 1 the tile is the bitmap scaled to whole device pixels, still anchored at the
  // origin, so the pattern stays continuous from square to square.
  painter.setBrushOrigin(0, 0);
  painter.fillRect(DeviceRect(tiles, Ratio()), QBrush(AtRatio(bitmap.Image())));
  Touch(tiles);
}

void Canvas::DrawImage(int x, int y, const QImage& image) {
  if (image.isNull()) return;
  const qreal r = Ratio();
  const qreal imageRatio = image.devicePixelRatio();
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, false);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Partial logical pixels count as whole ones: 33 image pixels at ratio 2 occupy 17. The size is
  // worked out here because image.size() counts image pixels, whatever the image's ratio.
  const QSize logical(static_cast<int>(std::ceil(image.width() / imageRatio)),
                      static_cast<int>(std::ceil(image.height() / imageRatio)));
  if (r == 1.0 && imageRatio == 1.0) {
    painter.drawImage(x, y, image);
  } else if (qFuzzyCompare(r, imageRatio)) {
    // Made for this resolution: device pixel for device pixel from the corner's device pixel.
    painter.drawImage(QRect(QPoint(DeviceEdge(x, r), DeviceEdge(y, r)), image.size()), image, image.rect());
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(DeviceRect(QRect(QPoint(x, y), logical), r), image, image.rect());
  }
  Touch(QRect(QPoint(x, y), logical));
}

void Canvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
  if (source.isNull() || dest.isEmpty() || sourceRect.isEmpty()) return;
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, false);
  painter.setCompositionMode(CompositionFor(copyMode_));
  // Stretching is smoothed only away from ratio 1; at ratio 1 the painter's unsmoothed scaling is
  // used.
  if (Ratio() != 1.0) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(DeviceRect(dest, Ratio()), source, sourceRect);
  } else if (dest.size() == sourceRect.size()) {
    painter.drawImage(dest.topLeft(), source, sourceRect);
  } else {
    painter.drawImage(dest, source, sourceRect);
  }
  Touch(dest);
}

void Canvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  const QPoint to(x, y);
  // The pen moves before the early return, so a clear or Nop pen still advances a chain of lines.
  penPos_ = to;
  if (from == to || pen_.Style == PenStyle::Clear || pen_.Mode == PenMode::Nop) return;
  if (pen_.Width <= 1)
    DrawThinLine(from, to);
  else
    DrawWideLine(from, to);
}

// Expects a 32-bit target and a position already checked against the clip; DrawThinLine sees to
// both. The cover is cut to the image because the last logical pixel can reach past its edge, and
// writing there would overrun the scan line.
void Canvas::PlotLinePixel(int x, int y) {
  // One logical pixel: the device pixels it covers.
  const QRect cover = DeviceRect(QRect(x, y, 1, 1), Ratio()) & target_->rect();
  for (int dy = cover.top(); dy <= cover.bottom(); ++dy) {
    QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(dy));
    for (int dx = cover.left(); dx <= cover.right(); ++dx) line[dx] = CombinePen(pen_.Mode, pen_.Color.rgb(), line[dx]);
  }
}

void Canvas::DrawThinLine(QPoint from, QPoint to) {
  const QRegion clip = EffectiveClip();
  // PlotLinePixel reads scan lines as QRgb values, so other formats are converted first. This
  // replaces the target's buffer, so it has to happen before DevicePixels is called.
  if (target_->format() != QImage::Format_RGB32 && target_->format() != QImage::Format_ARGB32 &&
      target_->format() != QImage::Format_ARGB32_Premultiplied)
    *target_ = target_->convertToFormat(QImage::Format_RGB32);
  const DashPattern* pattern = PatternFor(pen_.Style);

  // Rows and columns in plain copy mode are filled span by span.
  if (!pattern && pen_.Mode == PenMode::Copy && (from.x() == to.x() || from.y() == to.y())) {
    // The span includes the start and leaves out the end in either direction. From x 10 to 4 it
    // begins at 5 with width 6, covering 5 to 10.
    QRect span;
    if (from.y() == to.y())
      span = from.x() < to.x() ? QRect(from.x(), from.y(), to.x() - from.x(), 1)
                               : QRect(to.x() + 1, from.y(), from.x() - to.x(), 1);
    else
      span = from.y() < to.y() ? QRect(from.x(), from.y(), 1, to.y() - from.y())
                               : QRect(from.x(), to.y() + 1, 1, from.y() - to.y());
    const QRegion area = clip & QRegion(span);
    if (area.isEmpty()) return;
    QImage device = DevicePixels();
    QPainter painter(&device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : DeviceRegion(area, Ratio())) painter.fillRect(r, QColor(pen_.Color.rgb()));
    Touch(area.boundingRect());
    return;
  }

  // Bresenham from `from` up to, but not including, `to`.
  const int dx = std::abs(to.x() - from.x());
  // dy is kept negative so that one error term serves both axes. From (0,0) to (4,2) err starts at
  // 2 and the loop visits (0,0), (1,1), (2,1) and (3,2), then stops on reaching the end point.
  const int dy = -std::abs(to.y() - from.y());
  const int sx = from.x() < to.x() ? 1 : -1;
  const int sy = from.y() < to.y() ? 1 : -1;
  int err = dx + dy;
  int px = from.x();
  int py = from.y();
  int index = 0;
  QRect bounds;
  while (px != to.x() || py != to.y()) {
    if (PatternDraws(pattern, index) && clip.contains(QPoint(px, py))) {
      PlotLinePixel(px, py);
      bounds |= QRect(px, py, 1, 1);
    }
    // Counts skipped and clipped pixels too, so a clip hides part of a dash pattern without
    // shifting it.
    ++index;
    // Taken once before either step, since both tests must judge the same error; a diagonal move
    // passes both.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      px += sx;
    }
    if (e2 <= dx) {
      err += dx;
      py += sy;
    }
  }
  Touch(bounds);
}

void Canvas::DrawWideLine(QPoint from, QPoint to) {
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, true);
  QColor color = pen_.Color.rgb();
  QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
  // Black and White replace the pen colour and keep plain source mode; the other cases pick a
  // raster operation. Copy takes the default, and Nop never arrives here because LineTo returns
  // first.
  switch (pen_.Mode) {
    case PenMode::Black: color = Qt::black; break;
    case PenMode::White: color = Qt::white; break;
    case PenMode::Not: mode = QPainter::RasterOp_NotDestination; break;
    case PenMode::NotCopy: mode = QPainter::RasterOp_NotSource; break;
    case PenMode::Merge: mode = QPainter::RasterOp_SourceOrDestination; break;
    case PenMode::Mask: mode = QPainter::RasterOp_SourceAndDestination; break;
    case PenMode::Xor: mode = QPainter::RasterOp_SourceXorDestination; break;
    case PenMode::NotXor: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    default: break;
  }
  painter.setCompositionMode(mode);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen qpen(color, pen_.Width, QtStyleFor(pen_.Style), Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(qpen);
  painter.drawLine(from, to);
  // Half the width would cover the stroke and its round caps; the full width leaves room for
  // rounding.
  const int w = pen_.Width;
  Touch(QRect(from, to).normalized().adjusted(-w, -w, w, w));
}

void Canvas::TextOut(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  const QFont qfont = font_.ToQFont();
  const QFontMetrics metrics(qfont);
  const QRect box(x, y, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
  // Written through a scaled painter, so the glyphs are rasterised at device resolution.
  QImage device = DevicePixels();
  QPainter painter;
  BeginDevicePainter(painter, device, true);
  if (bkMode_ == BackgroundMode::Opaque) painter.fillRect(box, QColor(brush_.Color.rgb()));
  painter.setFont(qfont);
  painter.setPen(QColor(font_.Color.rgb()));
  // drawText places the baseline, so the ascent is added to make y the top of the box.
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
  // Glyphs may reach a little past their box (italics, overhanging strokes).
  Touch(box.adjusted(-2, -2, 2, 2));
}

// The height depends on the font alone and matches the box TextOut uses: ascent plus descent,
// without line spacing.
int Canvas::TextHeight(const QString& text) const {
  Q_UNUSED(text);
  const QFontMetrics metrics(font_.ToQFont());
  return metrics.ascent() + metrics.descent();
}

int Canvas::TextWidth(const QString& text) const {
  const QFontMetrics metrics(font_.ToQFont());
  return metrics.horizontalAdvance(text);
}

QRgb Canvas::Pixel(int x, int y) const {
  // Outside the image the result is 0, which has alpha 0 and so differs from opaque black,
  // 0xFF000000. The clip plays no part in reading.
  if (!QRect(0, 0, Width(), Height()).contains(x, y)) return 0;
  return target_->pixel(DeviceEdge(x, Ratio()), DeviceEdge(y, Ratio()));
}

}  // namespace kalvoran::platform

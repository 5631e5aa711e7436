// Each piece is drawn several times larger than its cell (the glyph, its holes filled to a
// silhouette, a ring grown around that) and reduced by averaging; the work stays about the same
// for every cell size because large cells are drawn with fewer samples per pixel.
#include "board/view/PieceArtwork.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace kalvoran::view {

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");
// The outlines are taken at one size and scaled: that of the 40-pixel cell drawn eight times
// larger, the geometry every other size is a copy of.
constexpr int kReferenceCell = 40;
constexpr int kReferenceSamples = 8;
constexpr int kReferenceBig = kReferenceCell * kReferenceSamples;
constexpr int kGlyphPixels = 36 * kReferenceSamples;

// Pawn, knight, bishop, rook, queen, king.
constexpr char16_t kSolidGlyphs[6] = {0x265F, 0x265E, 0x265D, 0x265C, 0x265B, 0x265A};

struct Style {
  QColor fill;    // body of the piece
  QColor edge;    // the ring around the body
  QColor detail;  // inner lines (the open strokes of the glyph)
  double ring;    // ring width in pixels of a 40-pixel cell
};

const Style kWhite{QColor(0xF6, 0xF6, 0xF6), QColor(0x10, 0x10, 0x10), QColor(0x10, 0x10, 0x10), 1.2};
const Style kBlack{QColor(0x24, 0x24, 0x24), QColor(0xE6, 0xE6, 0xE6), QColor(0xE6, 0xE6, 0xE6), 0.9};

QFont GlyphFont() {
  QFont font(kFamily);
  font.setPixelSize(kGlyphPixels);
  return font;
}

// A square mask of `side` × `side` pixels, one byte per pixel.
struct Mask {
  int side;
  std::vector<unsigned char> bits;
  explicit Mask(int s) : side(s), bits(static_cast<std::size_t>(s) * static_cast<std::size_t>(s), 0) {}
  unsigned char& At(int x, int y) { return bits[static_cast<std::size_t>(y) * side + x]; }
  unsigned char At(int x, int y) const { return bits[static_cast<std::size_t>(y) * side + x]; }
};

Mask Coverage(const QPainterPath& path, int big) {
  QImage image(big, big, QImage::Format_Grayscale8);
  image.fill(0);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillPath(path, Qt::white);
  painter.end();
  Mask result(big);
  for (int y = 0; y < big; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < big; ++x) result.At(x, y) = line[x] > 127;
  }
  return result;
}

// Everything the outside cannot reach through empty pixels: the glyph with its holes filled.
Mask Silhouette(const Mask& ink) {
  const int big = ink.side;
  Mask outside(big);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= big || y >= big) return;
    if (ink.At(x, y) || outside.At(x, y)) return;
    outside.At(x, y) = 1;
    stack.push_back(y * big + x);
  };
  for (int i = 0; i < big; ++i) {
    push(i, 0);
    push(i, big - 1);
    push(0, i);
    push(big - 1, i);
  }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % big, y = i / big;
    push(x + 1, y);
    push(x - 1, y);
    push(x, y + 1);
    push(x, y - 1);
  }
  Mask inside(big);
  for (std::size_t i = 0; i < ink.bits.size(); ++i) inside.bits[i] = !outside.bits[i];
  return inside;
}

// The shape grown by a disc of `radius`.
Mask Dilate(const Mask& shape, double radius) {
  const int big = shape.side;
  const int r = static_cast<int>(std::ceil(radius));
  Mask result(shape);
  for (int y = 0; y < big; ++y)
    for (int x = 0; x < big; ++x) {
      if (!shape.At(x, y)) continue;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= big || ny >= big) continue;
          if (dx * dx + dy * dy <= radius * radius) result.At(nx, ny) = 1;
        }
    }
  return result;
}

// The solid glyph of a piece in a cell of `big` pixels: centred horizontally, standing on a
// common base line.
QPainterPath PlacedGlyph(int kind, double big) {
  const double unit = big / kReferenceCell;  // one pixel of a 40-pixel cell
  QPainterPath solid;
  solid.addText(0, 0, GlyphFont(), QString(QChar(kSolidGlyphs[kind])));
  if (big != kReferenceBig) solid = QTransform::fromScale(big / kReferenceBig, big / kReferenceBig).map(solid);
  const QRectF box = solid.boundingRect();
  QTransform place;
  place.translate(big / 2.0 - box.center().x(), big - 2.6 * unit - box.bottom());
  return place.map(solid);
}

QImage DrawPieceArtwork(int colour, int kind, int cell) {
  const Style& style = colour == 0 ? kWhite : kBlack;
  const int samples = std::clamp(kReferenceBig / cell, 2, kReferenceSamples);
  const int big = cell * samples;
  const double unit = big / static_cast<double>(kReferenceCell);  // one pixel of a 40-pixel cell
  const QPainterPath solidBig = PlacedGlyph(kind, big);

  const Mask ink = Coverage(solidBig, big);
  const Mask body = Silhouette(ink);
  const Mask whole = Dilate(body, style.ring * unit);

  // The large picture: ring colour everywhere, the body filled, then the glyph's own lines.
  QImage large(big, big, QImage::Format_RGB32);
  large.fill(style.edge);
  {
    QImage details(big, big, QImage::Format_ARGB32_Premultiplied);
    details.fill(Qt::transparent);
    QPainter detailPainter(&details);
    detailPainter.setRenderHint(QPainter::Antialiasing, true);
    detailPainter.fillPath(solidBig, style.fill);
    detailPainter.end();
    // The body colour inside the silhouette, the detail colour where the glyph leaves lines open.
    QImage bodyImage(big, big, QImage::Format_ARGB32_Premultiplied);
    bodyImage.fill(Qt::transparent);
    for (int y = 0; y < big; ++y) {
      QRgb* out = reinterpret_cast<QRgb*>(bodyImage.scanLine(y));
      const QRgb* detail = reinterpret_cast<const QRgb*>(details.constScanLine(y));
      for (int x = 0; x < big; ++x)
        if (body.At(x, y)) out[x] = qAlpha(detail[x]) < 128 ? style.detail.rgba() : style.fill.rgba();
    }
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(0, 0, bodyImage);
    painter.drawImage(0, 0, details);
  }

  // Reduce: the alpha of a cell pixel is the share of its samples inside the piece, its colour
  // the mean of those samples only, so no background colour bleeds into the edge.
  QImage result(cell, cell, QImage::Format_ARGB32);
  const int count = samples * samples;
  for (int cy = 0; cy < cell; ++cy) {
    QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(cy));
    for (int cx = 0; cx < cell; ++cx) {
      int covered = 0;
      long r = 0, g = 0, b = 0;
      for (int sy = 0; sy < samples; ++sy) {
        const QRgb* line = reinterpret_cast<const QRgb*>(large.constScanLine(cy * samples + sy));
        for (int sx = 0; sx < samples; ++sx) {
          const int x = cx * samples + sx;
          if (!whole.At(x, cy * samples + sy)) continue;
          ++covered;
          r += qRed(line[x]);
          g += qGreen(line[x]);
          b += qBlue(line[x]);
        }
      }
      const int alpha = (covered * 255 + count / 2) / count;
      out[cx] = covered == 0 ? 0u : qRgba(int(r / covered), int(g / covered), int(b / covered), alpha);
    }
  }
  return result;
}

}  // namespace

bool PieceArtworkAvailable() { return QFontInfo(GlyphFont()).family() == kFamily; }

QImage RenderPieceArtwork(int colour, int kind, int cell) {
  if (cell <= 0 || kind < 0 || kind > 5 || colour < 0 || colour > 1 || !PieceArtworkAvailable()) return QImage();
  // A piece takes some milliseconds to draw and a board rebuilds its images several times
  // (creation, first paint, a new set); the pictures of a size never change, so each is kept.
  static std::map<std::tuple<int, int, int>, QImage> drawn;
  QImage& image = drawn[{colour, kind, cell}];
  if (image.isNull()) image = DrawPieceArtwork(colour, kind, cell);
  return image;
}

void PaintPieceOutlines(QPainter& painter, int colour, int kind, const QRectF& cell) {
  if (kind < 0 || kind > 5 || colour < 0 || colour > 1 || !PieceArtworkAvailable()) return;
  const Style& style = colour == 0 ? kWhite : kBlack;
  const double side = cell.width();
  const QPainterPath glyph = QTransform::fromTranslate(cell.left(), cell.top()).map(PlacedGlyph(kind, side));
  // The silhouette is every outline filled, holes included; the ring is its edge drawn with a
  // round pen twice the ring's width; the glyph's own body goes over both, which leaves its open
  // strokes in the ring's colour, as in the picture.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(style.edge, 2 * style.ring * side / kReferenceCell, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(style.edge);
  for (const QPolygonF& outline : glyph.toSubpathPolygons()) painter.drawPolygon(outline);
  painter.setPen(Qt::NoPen);
  painter.fillPath(glyph, style.fill);
  painter.restore();
}

}  // namespace kalvoran::view

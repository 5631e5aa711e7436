// Draws the built-in piece set SETTARVEN40: a 240 × 160 bitmap with 8 bits per pixel and a
// 256-colour palette, 6 × 4 cells of 40 pixels — white pawn, knight, bishop, rook, queen and
// king in row 0, their masks in row 1, the black pieces in row 2 and their masks in row 3.
// In a mask white is transparent and black belongs to the piece; under the transparent part the
// image cells carry a green background that is never seen.
//
// The shapes are the solid chess glyphs of the DejaVu Sans font (Debian fonts-dejavu-core),
// rendered eight times larger than the cell and reduced, with an outline of our own: white pieces are
// light with a dark outline, black pieces dark with a light edge, so that both read on light and
// on dark squares. Run it by hand when the artwork is to change; the program does not need it:
//   kalvoran-make-pieceset board/resources/SETTARVEN40.bmp [preview.png]

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCell = 40;
constexpr int kScale = 8;  // supersampling factor
constexpr int kBig = kCell * kScale;
constexpr QRgb kBackground = 0xFF00A000u;

// Pawn, knight, bishop, rook, queen, king.
constexpr char16_t kSolidGlyphs[6] = {0x265F, 0x265E, 0x265D, 0x265C, 0x265B, 0x265A};

struct Style {
  QColor fill;    // body of the piece
  QColor edge;    // the ring around the body
  QColor detail;  // inner lines (the open strokes of the glyph)
  double ring;    // ring width in cell pixels
};

const Style kWhite{QColor(0xF6, 0xF6, 0xF6), QColor(0x10, 0x10, 0x10), QColor(0x10, 0x10, 0x10), 1.2};
const Style kBlack{QColor(0x24, 0x24, 0x24), QColor(0xE6, 0xE6, 0xE6), QColor(0xE6, 0xE6, 0xE6), 0.9};

QPainterPath GlyphPath(const QFont& font, char16_t glyph) {
  QPainterPath path;
  path.addText(0, 0, font, QString(QChar(glyph)));
  return path;
}

// Where the glyph lands in the large cell: centred horizontally, standing on a common base line.
QTransform Placement(const QPainterPath& path, double baseline) {
  const QRectF box = path.boundingRect();
  QTransform t;
  t.translate(kBig / 2.0 - box.center().x(), baseline);
  return t;
}

std::vector<unsigned char> Coverage(const QPainterPath& path) {
  QImage image(kBig, kBig, QImage::Format_Grayscale8);
  image.fill(0);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillPath(path, Qt::white);
  painter.end();
  std::vector<unsigned char> result(static_cast<std::size_t>(kBig * kBig));
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) result[static_cast<std::size_t>(y * kBig + x)] = image.constScanLine(y)[x] > 127;
  return result;
}

// Everything the outside cannot reach through empty pixels: the glyph with its holes filled.
std::vector<unsigned char> Silhouette(const std::vector<unsigned char>& ink) {
  std::vector<unsigned char> outside(ink.size(), 0);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kBig || y >= kBig) return;
    const auto i = static_cast<std::size_t>(y * kBig + x);
    if (ink[i] || outside[i]) return;
    outside[i] = 1;
    stack.push_back(static_cast<int>(i));
  };
  for (int i = 0; i < kBig; ++i) {
    push(i, 0);
    push(i, kBig - 1);
    push(0, i);
    push(kBig - 1, i);
  }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % kBig, y = i / kBig;
    push(x + 1, y);
    push(x - 1, y);
    push(x, y + 1);
    push(x, y - 1);
  }
  std::vector<unsigned char> inside(ink.size());
  for (std::size_t i = 0; i < ink.size(); ++i) inside[i] = !outside[i];
  return inside;
}

std::vector<unsigned char> Dilate(const std::vector<unsigned char>& shape, double radius) {
  const int r = static_cast<int>(std::ceil(radius));
  std::vector<unsigned char> result(shape);
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      if (!shape[static_cast<std::size_t>(y * kBig + x)]) continue;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kBig || ny >= kBig) continue;
          if (dx * dx + dy * dy <= radius * radius) result[static_cast<std::size_t>(ny * kBig + nx)] = 1;
        }
    }
  return result;
}

// One piece: its picture (background outside the mask) and its mask, each kCell × kCell.
void DrawPiece(const QFont& font, int kind, const Style& style, QImage& picture, QImage& mask) {
  const QPainterPath solid = GlyphPath(font, kSolidGlyphs[kind]);
  const QTransform place = Placement(solid, kBig - 2.6 * kScale - solid.boundingRect().bottom());
  const QPainterPath solidBig = place.map(solid);

  const std::vector<unsigned char> ink = Coverage(solidBig);
  const std::vector<unsigned char> body = Silhouette(ink);
  const std::vector<unsigned char> whole = Dilate(body, style.ring * kScale);

  // The large picture: ring colour everywhere, the body filled, then the glyph's own lines.
  QImage big(kBig, kBig, QImage::Format_RGB32);
  big.fill(style.edge);
  {
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QImage bodyImage(kBig, kBig, QImage::Format_ARGB32_Premultiplied);
    bodyImage.fill(Qt::transparent);
    for (int y = 0; y < kBig; ++y)
      for (int x = 0; x < kBig; ++x)
        if (body[static_cast<std::size_t>(y * kBig + x)]) bodyImage.setPixel(x, y, style.fill.rgba());
    // The solid glyph in the body colour; its open lines show the detail colour beneath.
    QImage details(kBig, kBig, QImage::Format_ARGB32_Premultiplied);
    details.fill(Qt::transparent);
    QPainter detailPainter(&details);
    detailPainter.setRenderHint(QPainter::Antialiasing, true);
    detailPainter.fillPath(solidBig, style.fill);
    detailPainter.end();
    for (int y = 0; y < kBig; ++y)
      for (int x = 0; x < kBig; ++x)
        if (body[static_cast<std::size_t>(y * kBig + x)] && qAlpha(details.pixel(x, y)) < 128)
          bodyImage.setPixel(x, y, style.detail.rgba());
    painter.drawImage(0, 0, bodyImage);
    painter.drawImage(0, 0, details);
  }

  // Reduce: a cell pixel belongs to the piece when at least half of its samples do; its colour
  // is the mean of those samples only, so no background colour bleeds into the edge.
  for (int cy = 0; cy < kCell; ++cy)
    for (int cx = 0; cx < kCell; ++cx) {
      int covered = 0;
      long r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kScale; ++sy)
        for (int sx = 0; sx < kScale; ++sx) {
          const int x = cx * kScale + sx, y = cy * kScale + sy;
          if (!whole[static_cast<std::size_t>(y * kBig + x)]) continue;
          ++covered;
          const QRgb p = big.pixel(x, y);
          r += qRed(p);
          g += qGreen(p);
          b += qBlue(p);
        }
      const bool piece = covered * 2 >= kScale * kScale;
      mask.setPixel(cx, cy, piece ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      picture.setPixel(cx, cy, piece ? qRgb(int(r / covered), int(g / covered), int(b / covered)) : kBackground);
    }
}

// The palette: the background green, then 255 greys from black to white.
QVector<QRgb> Palette() {
  QVector<QRgb> table;
  table.push_back(kBackground);
  for (int i = 0; i < 255; ++i) {
    const int v = (i * 255 + 127) / 254;
    table.push_back(qRgb(v, v, v));
  }
  return table;
}

QImage ToPalette(const QImage& image) {
  const QVector<QRgb> table = Palette();
  QImage result(image.size(), QImage::Format_Indexed8);
  result.setColorTable(table);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (p == kBackground) {
        result.setPixel(x, y, 0);
        continue;
      }
      const int grey = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
      result.setPixel(x, y, static_cast<uint>(1 + (grey * 254 + 127) / 255));
    }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: kalvoran-make-pieceset OUT.bmp [PREVIEW.png]\n");
    return 2;
  }
  QFont font("DejaVu Sans");
  font.setPixelSize(36 * kScale);
  if (QFontInfo(font).family() != "DejaVu Sans") {
    std::fprintf(stderr, "the DejaVu Sans font is needed (Debian fonts-dejavu-core)\n");
    return 1;
  }

  QImage set(6 * kCell, 4 * kCell, QImage::Format_RGB32);
  set.fill(kBackground);
  for (int colour = 0; colour < 2; ++colour)
    for (int kind = 0; kind < 6; ++kind) {
      QImage picture(kCell, kCell, QImage::Format_RGB32);
      QImage mask(kCell, kCell, QImage::Format_RGB32);
      DrawPiece(font, kind, colour == 0 ? kWhite : kBlack, picture, mask);
      QPainter painter(&set);
      painter.drawImage(kind * kCell, 2 * colour * kCell, picture);
      painter.drawImage(kind * kCell, 2 * colour * kCell + kCell, mask);
    }
  if (!ToPalette(set).save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }

  if (argc >= 3) {
    // A look at the set on light and dark squares, four times enlarged.
    QImage preview(6 * kCell, 4 * kCell, QImage::Format_RGB32);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 6; ++col) {
        const bool light = (row + col) % 2 == 0;
        QPainter painter(&preview);
        painter.fillRect(col * kCell, row * kCell, kCell, kCell,
                         light ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80));
        const int colour = row / 2;
        for (int y = 0; y < kCell; ++y)
          for (int x = 0; x < kCell; ++x)
            if (set.pixel(col * kCell + x, 2 * colour * kCell + kCell + y) != qRgb(255, 255, 255))
              preview.setPixel(col * kCell + x, row * kCell + y, set.pixel(col * kCell + x, 2 * colour * kCell + y));
      }
    preview.scaled(preview.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromLocal8Bit(argv[2]));
  }
  return 0;
}

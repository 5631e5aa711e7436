// Draws the built-in piece set SETTARVEN40: a 240 × 160 bitmap with 8 bits per pixel and a
// 256-colour palette, 6 × 4 cells of 40 pixels — white pawn, knight, bishop, rook, queen and
// king in row 0, their masks in row 1, the black pieces in row 2 and their masks in row 3.
// In a mask white is transparent and black belongs to the piece; under the transparent part the
// image cells carry a green background that is never seen.
//
// The shapes come from the piece artwork of the board view (board/view/PieceArtwork.h): the solid
// chess glyphs of the DejaVu Sans font with a ring of our own, so that both colours read on light
// and on dark squares. The program draws the same artwork at the screen's pixel density; this
// bitmap is its picture at 40 pixels. Run it by hand when the artwork is to change:
//   kalvoran-make-pieceset board/resources/SETTARVEN40.bmp [preview.png]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "board/view/PieceArtwork.h"

namespace {

constexpr int kCell = 40;
constexpr QRgb kBackground = 0xFF00A000u;

// One piece: its picture (background outside the mask) and its mask, each kCell × kCell. A
// pixel belongs to the piece when the piece covers at least half of it.
void DrawPiece(int colour, int kind, QImage& picture, QImage& mask) {
  const QImage art = kalvoran::view::RenderPieceArtwork(colour, kind, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const QRgb p = art.pixel(x, y);
      const bool piece = qAlpha(p) >= 128;
      mask.setPixel(x, y, piece ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      picture.setPixel(x, y, piece ? qRgb(qRed(p), qGreen(p), qBlue(p)) : kBackground);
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
  if (!kalvoran::view::PieceArtworkAvailable()) {
    std::fprintf(stderr, "the DejaVu Sans font is needed (Debian fonts-dejavu-core)\n");
    return 1;
  }

  QImage set(6 * kCell, 4 * kCell, QImage::Format_RGB32);
  set.fill(kBackground);
  for (int colour = 0; colour < 2; ++colour)
    for (int kind = 0; kind < 6; ++kind) {
      QImage picture(kCell, kCell, QImage::Format_RGB32);
      QImage mask(kCell, kCell, QImage::Format_RGB32);
      DrawPiece(colour, kind, picture, mask);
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

/*
 * Draws the board in the pixel coordinates of the window's board and lets the painter's scale
 * bring it to the size asked. Pictures and vectors share this path through PaintDiagram and part
 * only at the pieces, which are drawn as images or as outlines. The caption is painted after the
 * scale is undone, in pixels of the finished picture. WriteDiagram chooses between the two forms
 * by the file's suffix.
 */
#include "app/classroom/Diagram.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "board/rules/Square.h"
#include "board/view/PieceArtwork.h"

namespace kalvoran::app {

namespace {
namespace notation = kalvoran::notation;
using kalvoran::view::BoardLook;

enum class Pieces { Pictures, Outlines };

// The board's side in the window's pixels, which the painter scales to the size asked.
int LogicalSide(const BoardLook& look) { return 8 * look.SizeOfSquare + 2 * look.SizeOfBorder; }

// A twelfth of the board's side, but at least 16 pixels to keep the text legible: 368 gives 30,
// and any size below 192 gives 16.
int CaptionHeight(int size) { return std::max(16, size / 12); }

// A texture wins over the colour. Its tiles are laid from the painter's origin and not from each
// square, so neighbouring squares show different parts of it.
QBrush SurfaceBrush(const kalvoran::platform::Bitmap& texture, const QColor& colour) {
  if (!texture.Empty() && texture.Width() > 0 && texture.Height() > 0) return QBrush(texture.Image());
  return QBrush(colour);
}

// The labels as the board writes them into its frame (BoardView::DrawFrameLabels).
void PaintLabels(QPainter& painter, const BoardLook& look) {
  const int sides = look.DisplayCoordSides;
  if (sides == 0) return;
  const int w = LogicalSide(look);
  const int b = look.SizeOfBorder;
  const int s = look.SizeOfSquare;
  const QFont font = look.CoordFont.ToQFont();
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(QColor(look.CoordFont.Color.rgb()));
  const char* letters = look.WhiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
  const int fs = look.CoordFont.Size;
  // Centres a label in the border, taking the font size as its width: a border of 20 and a size of
  // 10 give 6.
  const int xb = (b - fs) / 2 + 1;
  const int off = (s - fs) / 2;
  const int q = (metrics.ascent() + metrics.descent()) / 4;
  // drawText places the baseline, so the ascent is added to turn a top edge into a baseline.
  const int a = metrics.ascent();
  for (int i = 0; i < 8; ++i) {
    const QString digit = QString::number(look.WhiteOnTop ? i + 1 : 8 - i);
    const QString letter = QString(QLatin1Char(letters[i]));
    // The sides are bit flags, so each is tested by itself and a label may appear on several
    // sides.
    if (sides & kalvoran::view::DisplayCoords::West) painter.drawText(QPoint(xb, b + i * s + off + a), digit);
    if (sides & kalvoran::view::DisplayCoords::East) painter.drawText(QPoint(w - b + xb, b + i * s + off + a), digit);
    if (sides & kalvoran::view::DisplayCoords::North) painter.drawText(QPoint(b + i * s + off, xb - q + a), letter);
    if (sides & kalvoran::view::DisplayCoords::South)
      painter.drawText(QPoint(b + i * s + off, w - b + xb - q + a), letter);
  }
}

// The board in the window's pixels; `scale` is how many device pixels one of them is.
void PaintBoard(QPainter& painter, const notation::FenPosition& position, const BoardLook& look, double scale,
                Pieces pieces) {
  const int w = LogicalSide(look);
  const int b = look.SizeOfBorder;
  const int s = look.SizeOfSquare;
  // Fills the whole board, squares included; the labels, lines and squares then go on top, so this
  // must come first.
  painter.fillRect(QRect(0, 0, w, w), SurfaceBrush(look.BorderBitmap, look.BorderColor));
  PaintLabels(painter, look);
  // The board's two frame lines: along its edge, and one pixel outside the squares.
  const QPen line(QColor(look.LineStyle.Color.rgb()), 1);
  painter.setPen(line);
  painter.setBrush(Qt::NoBrush);
  // A line one pixel wide is centred on its coordinates, so the half pixel makes it cover one
  // whole row or column before scaling instead of straddling two.
  painter.drawRect(QRectF(0.5, 0.5, w - 1, w - 1));
  painter.drawRect(QRectF(b - 0.5, b - 0.5, w - 2 * b + 1, w - 2 * b + 1));
  for (int index = 0; index < 64; ++index) {
    const auto square = kalvoran::rules::SquareAtPlacementIndex(static_cast<std::size_t>(index));
    const int file = kalvoran::rules::FileOfSquare(square);
    const int rank = kalvoran::rules::RankOfSquare(square);
    // White on top turns the board by half a turn: a8 lies at column 0, row 0 normally and at
    // column 7, row 7 when turned.
    const int column = look.WhiteOnTop ? 8 - file : file - 1;
    const int row = look.WhiteOnTop ? rank - 1 : 8 - rank;
    const QRect cell(b + column * s, b + row * s, s, s);
    // On the screen the top-left square is light, turned or not.
    const bool light = (column + row) % 2 == 0;
    painter.fillRect(cell, light ? SurfaceBrush(look.SquareLight, look.SquareColorLight)
                                 : SurfaceBrush(look.SquareDark, look.SquareColorDark));
  }
  if (look.BoardLines) {
    painter.setPen(line);
    // Just the seven inner lines each way; the outer edges already have the frame line.
    for (int i = 1; i <= 7; ++i) {
      painter.drawLine(QLineF(b + i * s + 0.5, b, b + i * s + 0.5, w - b));
      painter.drawLine(QLineF(b, b + i * s + 0.5, w - b, b + i * s + 0.5));
    }
  }
  // The size of a square in the finished picture. With squares of 40 and a border of 20 the side
  // is 360; a diagram of 720 has scale 2, so pieces are rendered at 80 pixels and not enlarged
  // from 40.
  const int device = static_cast<int>(std::lround(s * scale));
  // A second pass, so that the pieces lie above the squares and the board lines.
  for (int index = 0; index < 64; ++index) {
    const char letter = position.placement[static_cast<std::size_t>(index)];
    // The place in "pnbrqk" is the kind number the artwork functions get. A letter not found there
    // becomes negative and is skipped like an empty square.
    const int kind = static_cast<int>(std::string_view("pnbrqk").find(static_cast<char>(std::tolower(letter))));
    if (letter == ' ' || kind < 0 || kind > 5) continue;
    const int colour = std::isupper(static_cast<unsigned char>(letter)) ? 0 : 1;
    const auto square = kalvoran::rules::SquareAtPlacementIndex(static_cast<std::size_t>(index));
    const int file = kalvoran::rules::FileOfSquare(square);
    const int rank = kalvoran::rules::RankOfSquare(square);
    const int column = look.WhiteOnTop ? 8 - file : file - 1;
    const int row = look.WhiteOnTop ? rank - 1 : 8 - rank;
    const QRectF cell(b + column * s, b + row * s, s, s);
    if (pieces == Pieces::Outlines)
      kalvoran::view::PaintPieceOutlines(painter, colour, kind, cell);
    else
      painter.drawImage(cell, kalvoran::view::RenderPieceArtwork(colour, kind, device));
  }
}

// Paints at the painter's origin and leaves its transformation as it was, so a caller may place
// the diagram by moving the painter first.
void PaintDiagram(QPainter& painter, const notation::FenPosition& position, const BoardLook& look,
                  const DiagramRequest& request, Pieces pieces) {
  // The cast keeps the fraction: a size of 180 for a side of 360 must give 0.5, where integer
  // division would give 0.
  const double scale = request.size / static_cast<double>(LogicalSide(look));
  painter.save();
  painter.scale(scale, scale);
  PaintBoard(painter, position, look, scale, pieces);
  painter.restore();
  if (!request.caption) return;
  // Starts right below the board and has the height PictureSize adds; both must use CaptionHeight,
  // or the strip would be cut off or leave a gap.
  const QRect strip(0, request.size, request.size, CaptionHeight(request.size));
  painter.fillRect(strip, Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(strip.height() * 3 / 5);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(strip, Qt::AlignCenter, DiagramCaption(position.whiteToMove));
}

// With a caption, the default size of 368 makes a picture of 368 by 398.
QSize PictureSize(const DiagramRequest& request) {
  return {request.size, request.size + (request.caption ? CaptionHeight(request.size) : 0)};
}
}  // namespace

QString DiagramCaption(bool whiteToMove) {
  return whiteToMove ? QString::fromUtf8("Weiß am Zug") : QStringLiteral("Schwarz am Zug");
}

QImage DiagramImage(const notation::FenPosition& position, const BoardLook& look, const DiagramRequest& request) {
  QImage image(PictureSize(request), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it is filled before anything is painted.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintDiagram(painter, position, look, request, Pieces::Pictures);
  painter.end();
  return image;
}

void PaintDiagramVectors(QPainter& painter, const notation::FenPosition& position, const BoardLook& look,
                         const DiagramRequest& request) {
  PaintDiagram(painter, position, look, request, Pieces::Outlines);
}

QByteArray DiagramSvg(const notation::FenPosition& position, const BoardLook& look, const DiagramRequest& request) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(PictureSize(request));
  // The same extent as the size, so one unit of the drawing is one pixel of the picture.
  svg.setViewBox(QRect(QPoint(0, 0), PictureSize(request)));
  svg.setTitle(QStringLiteral("Diagramm"));
  svg.setDescription(QString::fromStdString(notation::WriteFen(position)));
  QPainter painter(&svg);
  PaintDiagramVectors(painter, position, look, request);
  // The generator writes the document when painting ends; without this the bytes would be returned
  // before they are filled.
  painter.end();
  return bytes;
}

bool WriteDiagram(const QString& path, const notation::FenPosition& position, const BoardLook& look,
                  const DiagramRequest& request) {
  const QString lower = path.toLower();
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves an
  // existing diagram untouched.
  QSaveFile file(path);
  if (lower.endsWith(".svg")) {
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(DiagramSvg(position, look, request));
    // The result of write needs no check of its own: commit returns false after a failed write.
    return file.commit();
  }
  if (lower.endsWith(".png")) {
    if (!file.open(QIODevice::WriteOnly)) return false;
    // If encoding fails, commit is skipped and the target stays as it was.
    return DiagramImage(position, look, request).save(&file, "PNG") && file.commit();
  }
  return false;
}

}  // namespace kalvoran::app

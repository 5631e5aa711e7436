// The piece set: loading the built-in one, cutting a set into masked images, drawing pieces.
#include <QResource>

#include "board/view/BoardView.h"
#include "board/view/PieceArtwork.h"

// Registers the board's resources; a static library's resources are kept only when referenced.
static void RegisterBoardResources() { Q_INIT_RESOURCE(board); }

namespace kalvoran::view {

namespace {
constexpr char kPieceOrder[] = "PNBRQKpnbrqk";
}  // namespace

bool BoardView::IsBitmapUsable(const kalvoran::platform::Bitmap& bitmap) {
  return !bitmap.Empty() && bitmap.Width() > 0 && bitmap.Height() > 0;
}

bool BoardView::IsValidPieceSet(const kalvoran::platform::Bitmap& bitmap) {
  return IsBitmapUsable(bitmap) && bitmap.Width() * 2 == bitmap.Height() * 3;
}

bool BoardView::LoadBuiltInPieceSet() {
  RegisterBoardResources();
  return look_.BuiltInPieceSet.LoadFromResourceName(QString::fromLatin1(kBuiltInPieceSetName));
}

void BoardView::BuildPieceImages() {
  const kalvoran::platform::Bitmap& source =
      IsValidPieceSet(look_.CustomPieceSet) ? look_.CustomPieceSet : look_.BuiltInPieceSet;
  for (auto& row : pieceImageIndices_)
    for (int& index : row) index = -1;
  pieceImages_.Clear();
  const qreal ratio = control_.SurfaceRatio();
  pieceRatio_ = ratio;
  // Without any usable set (the built-in resource missing or damaged) the board is drawn
  // without pieces rather than with garbage.
  if (!IsValidPieceSet(source)) return;

  const int c = source.Height() / 4;
  const bool builtIn = &source == &look_.BuiltInPieceSet;
  pieceCellSize_ = c;
  pieceImages_.SetSize(c, c);
  pieceImages_.SetMasked(true);
  pieceImages_.SetDrawingStyle(kalvoran::platform::ImageDrawingStyle::Transparent);
  kalvoran::platform::Bitmap image(c, c);
  kalvoran::platform::Bitmap mask(c, c);
  kalvoran::platform::Canvas imageCanvas(image.Surface());
  kalvoran::platform::Canvas maskCanvas(mask.Surface());
  const QRect cell(0, 0, c, c);
  for (int colour = 0; colour < 2; ++colour)
    for (int kind = 0; kind < 6; ++kind) {
      imageCanvas.CopyRect(cell, source.Image(), QRect(kind * c, 2 * colour * c, c, c));
      maskCanvas.CopyRect(cell, source.Image(), QRect(kind * c, 2 * colour * c + c, c, c));
      pieceImageIndices_[colour][kind] =
          ratio == 1.0 ? pieceImages_.Add(image, &mask)
                       : pieceImages_.AddImage(PieceAtRatio(builtIn, colour, kind, image, mask, ratio));
    }
}

QImage BoardView::PieceAtRatio(bool builtIn, int colour, int kind, const kalvoran::platform::Bitmap& image,
                               const kalvoran::platform::Bitmap& mask, qreal ratio) const {
  const int c = pieceCellSize_;
  const int device = kalvoran::platform::Canvas::DeviceEdge(c, ratio);
  QImage result;
  if (builtIn) result = RenderPieceArtwork(colour, kind, device);
  if (result.isNull())
    result = kalvoran::platform::ImageList::Masked(image, &mask, c, c)
                 .scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  result = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  result.setDevicePixelRatio(ratio);
  return result;
}

int BoardView::PieceImageIndex(char letter) const {
  for (int p = 0; p < 12; ++p)
    if (kPieceOrder[p] == letter) return pieceImageIndices_[p / 6][p % 6];
  return -1;
}

void BoardView::DrawPiece(kalvoran::rules::Square square, char letter) {
  const int index = PieceImageIndex(letter);
  if (index < 0 || !kalvoran::rules::IsOnBoard(square)) return;
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  PrepareCanvas();
  const QPoint corner = SquareTopLeft(square);
  // Pieces are never scaled: a smaller cell sits inside the square, a larger one reaches into
  // the neighbours; d is truncated toward zero, also when negative.
  const int d = (look_.SizeOfSquare - pieceCellSize_) / 2;
  pieceImages_.Draw(control_.Canvas(), corner.x() + d, corner.y() + d, index, true);
  if (square == marks_.focus) DrawFocusFrame();
}

void BoardView::DrawAllPieces(std::string_view position) {
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  // The control may have moved to a screen of another pixel density since the images were cut.
  if (pieceRatio_ != control_.SurfaceRatio()) BuildPieceImages();
  for (std::size_t i = 0; i < 64 && i < position.size(); ++i)
    if (position[i] != ' ') DrawPiece(kalvoran::rules::SquareAtPlacementIndex(i), position[i]);
}

void BoardView::RedrawChangedSquares(std::string_view current, std::string_view old) {
  kalvoran::platform::GraphicControl::DrawScope scope(control_);
  for (std::size_t i = 0; i < 64; ++i) {
    const char now = i < current.size() ? current[i] : ' ';
    const char before = i < old.size() ? old[i] : '\0';
    if (now == before) continue;
    const kalvoran::rules::Square square = kalvoran::rules::SquareAtPlacementIndex(i);
    RepaintSquare(square);
    if (now != ' ') DrawPiece(square, now);
  }
  DrawGridLines();
}

}  // namespace kalvoran::view

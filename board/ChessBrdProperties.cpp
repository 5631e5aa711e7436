// TChessBrd: the writers of the published properties that do more than store.
#include <algorithm>

#include "board/ChessBrd.h"

void TChessBrd::SetBoardLines(bool value) {
  look_.BoardLines = value;
  Paint();
}

void TChessBrd::SetBorderBitmap(kalvoran::platform::Bitmap* value) {
  look_.BorderBitmap.Assign(value);
  Paint();
}

void TChessBrd::SetBorderColor(const QColor& value) {
  look_.BorderColor = value;
  Paint();
}

void TChessBrd::SetComputerPlaysBlack(bool value) { engine_->SetComputerPlaysBlack(value); }
void TChessBrd::SetComputerPlaysWhite(bool value) { engine_->SetComputerPlaysWhite(value); }

void TChessBrd::SetCoordFont(kalvoran::platform::Font* value) {
  // No font given leaves the font as it is.
  if (value) look_.CoordFont = *value;
  Paint();
}

void TChessBrd::SetCustomPieceSet(kalvoran::platform::Bitmap* value) {
  // Nothing empties the set (back to the built-in one); a bitmap of the wrong proportions, or an
  // empty bitmap object, is ignored without a redraw.
  if (value != nullptr && !kalvoran::view::BoardView::IsValidPieceSet(*value)) return;
  look_.CustomPieceSet.Assign(value);
  view_.BuildPieceImages();
  Paint();
}

void TChessBrd::SetDisplayCoords(CoordSet value) {
  look_.DisplayCoordSides = value & kalvoran::view::DisplayCoords::All;
  Paint();
}

void TChessBrd::SetLineStyle(kalvoran::platform::Pen* value) {
  if (value) look_.LineStyle = *value;
  Paint();
}

QString TChessBrd::Position() const {
  const std::string text = game_.Position();
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void TChessBrd::SetPosition(const QString& value) {
  // Characters beyond Latin-1 become "?", which is no piece letter: an empty square.
  const QByteArray text = value.toLatin1();
  control_.SetPosition(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void TChessBrd::SetResizeMinSize(int value) { resizeMinSize_ = std::min(value, resizeMaxSize_); }
void TChessBrd::SetResizeMaxSize(int value) { resizeMaxSize_ = std::max(value, resizeMinSize_); }

void TChessBrd::SetSizeOfBorder(int value) {
  // A negative frame would put the squares outside the control; it is held at 0, and a frame
  // wider than the largest control at that limit.
  value = std::clamp(value, 0, kalvoran::view::BoardView::kMaxSide / 2);
  look_.SizeOfBorder = value;
  look_.BoardLeft = look_.BoardTop = value;
  SetWidth(std::clamp(8 * look_.SizeOfSquare + 2 * value, 0, kalvoran::view::BoardView::kMaxSide));
}

void TChessBrd::SetSizeOfSquare(int value) {
  look_.SizeOfSquare = value;
  // The resize makes the toolkit repaint later; that Paint squares the control again.
  const long long width = 8LL * value + 2LL * look_.SizeOfBorder;
  SetWidth(static_cast<int>(std::clamp<long long>(width, 0, kalvoran::view::BoardView::kMaxSide)));
}

void TChessBrd::SetSquareColorDark(const QColor& value) {
  look_.SquareColorDark = value;
  Paint();
}

void TChessBrd::SetSquareColorLight(const QColor& value) {
  look_.SquareColorLight = value;
  Paint();
}

void TChessBrd::SetSquareDark(kalvoran::platform::Bitmap* value) {
  look_.SquareDark.Assign(value);
  Paint();
}

void TChessBrd::SetSquareLight(kalvoran::platform::Bitmap* value) {
  look_.SquareLight.Assign(value);
  Paint();
}

void TChessBrd::SetWhiteOnTop(bool value) {
  look_.WhiteOnTop = value;
  Paint();
}

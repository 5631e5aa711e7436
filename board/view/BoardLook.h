#pragma once
// What the board's drawing reads: sizes, colours, textures, pen, font, labels and turning.
// The board component holds one of these as the fields behind its published properties.

#include <QColor>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Pen.h"

namespace kalvoran::view {

// The sides of the frame that carry labels, one bit each.
using CoordSet = std::uint8_t;
namespace DisplayCoords {
constexpr CoordSet West = 1;   // rank digits in the left part of the frame
constexpr CoordSet North = 2;  // file letters in the top part
constexpr CoordSet East = 4;   // rank digits in the right part
constexpr CoordSet South = 8;  // file letters in the bottom part
constexpr CoordSet All = 15;
}  // namespace DisplayCoords

// The font of the labels when the board is created.
inline kalvoran::platform::Font DefaultCoordFont() {
  kalvoran::platform::Font font;
  font.Name = QStringLiteral("Arial");
  font.Size = 7;
  font.Color = QColor(kalvoran::platform::clWhite);
  font.Pitch = kalvoran::platform::FontPitch::Default;
  return font;
}

struct BoardLook {
  int SizeOfSquare = 40;  // S
  int SizeOfBorder = 24;  // B
  int BoardLeft = 24;     // always SizeOfBorder
  int BoardTop = 24;
  QColor SquareColorLight = QColor(kalvoran::platform::clSilver);
  QColor SquareColorDark = QColor(kalvoran::platform::clGray);
  QColor BorderColor = QColor(kalvoran::platform::clBlack);
  kalvoran::platform::Bitmap SquareLight;
  kalvoran::platform::Bitmap SquareDark;
  kalvoran::platform::Bitmap BorderBitmap;
  kalvoran::platform::Bitmap CustomPieceSet;
  kalvoran::platform::Bitmap BuiltInPieceSet;
  bool BoardLines = false;
  kalvoran::platform::Pen LineStyle;
  CoordSet DisplayCoordSides = 0;
  kalvoran::platform::Font CoordFont = DefaultCoordFont();
  bool WhiteOnTop = false;
};

}  // namespace kalvoran::view

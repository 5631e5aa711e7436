#pragma once
// What the board's drawing reads: sizes, colours, textures, pen, font, labels and turning.
// The board component holds one of these as the fields behind its published properties.

#include <QColor>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Pen.h"

namespace view {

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
inline platform::Font DefaultCoordFont() {
  platform::Font font;
  font.Name = QStringLiteral("Arial");
  font.Size = 7;
  font.Color = QColor(platform::clWhite);
  font.Pitch = platform::FontPitch::Default;
  return font;
}

struct BoardLook {
  int SizeOfSquare = 40;  // S
  int SizeOfBorder = 24;  // B
  int BoardLeft = 24;     // always SizeOfBorder
  int BoardTop = 24;
  QColor SquareColorLight = QColor(platform::clSilver);
  QColor SquareColorDark = QColor(platform::clGray);
  QColor BorderColor = QColor(platform::clBlack);
  platform::Bitmap SquareLight;
  platform::Bitmap SquareDark;
  platform::Bitmap BorderBitmap;
  platform::Bitmap CustomPieceSet;
  platform::Bitmap BuiltInPieceSet;
  bool BoardLines = false;
  platform::Pen LineStyle;
  CoordSet DisplayCoordSides = 0;
  platform::Font CoordFont = DefaultCoordFont();
  bool WhiteOnTop = false;
};

}  // namespace view

#pragma once
// A pen: colour, width, dash style and raster mode of the lines a canvas draws.

#include <QColor>

#include "platform/Color.h"

namespace kalvoran::platform {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How a line pixel combines with the pixel already there.
enum class PenMode { Black, White, Nop, Not, Copy, NotCopy, Merge, Mask, Xor, NotXor };

struct Pen {
  QColor Color = QColor(clBlack);
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  PenMode Mode = PenMode::Copy;

  bool operator==(const Pen&) const = default;
};

}  // namespace kalvoran::platform

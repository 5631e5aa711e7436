#pragma once
// The marks of keyboard play over the squares, and their colours.
//
// The focus frame is two rings along the square's edge, a dark one outside and a light one
// inside, each kFocusRingWidth logical pixels wide: next to either square colour, a white or a
// black piece, one of the two rings stands out by a contrast of at least 3:1. A piece picked up
// with the keyboard keeps its place; its square is tinted under it.

#include <QRgb>

#include "board/rules/Square.h"

namespace kalvoran::view {

inline constexpr int kFocusRingWidth = 2;
inline constexpr QRgb kFocusOuterColour = 0xFF000080u;  // navy
inline constexpr QRgb kFocusInnerColour = 0xFFFFFF00u;  // yellow
inline constexpr QRgb kLiftedColour = 0xFFA0F0FFu;      // light cyan

struct SquareMarks {
  rules::Square focus = rules::Square::None;   // the focus frame; None: not shown
  rules::Square lifted = rules::Square::None;  // a piece picked up; None: none

  bool operator==(const SquareMarks&) const = default;
};

}  // namespace kalvoran::view

#pragma once
// The marks over the squares, and their colours.
//
// The focus frame is two rings along the square's edge, a dark one outside and a light one
// inside, each kFocusRingWidth logical pixels wide: next to either square colour, a white or a
// black piece, one of the two rings stands out by a contrast of at least 3:1. A piece picked up
// with the keyboard keeps its place; its square is tinted under it.
//
// The learner's aids are drawn on the square under its piece, so no piece is ever hidden, and
// inside the focus frame's band where they run along the edge. Each has its own shape, and a
// colour dark enough for 3:1 against both square colours:
//   last move      a triangle in each corner of its from- and to-square;
//   target         a dot in the middle of an empty square the held piece may move to;
//   capture        a frame inside the focus band of a square where the held piece takes;
//   threatened     a bracket in each corner of a piece the opponent can take with gain;
//   hint           a frame inside the capture frame on the hinted piece and on its target.

#include <QRgb>
#include <cstdint>

#include "board/rules/Square.h"

namespace kalvoran::view {

inline constexpr int kFocusRingWidth = 2;
inline constexpr QRgb kFocusOuterColour = 0xFF000080u;  // navy
inline constexpr QRgb kFocusInnerColour = 0xFFFFFF00u;  // yellow
inline constexpr QRgb kLiftedColour = 0xFFA0F0FFu;      // light cyan

inline constexpr QRgb kLastMoveColour = 0xFF0000A0u;  // dark blue
inline constexpr QRgb kTargetColour = 0xFF003000u;    // dark green
inline constexpr QRgb kThreatColour = 0xFF600000u;    // dark red
inline constexpr QRgb kHintColour = 0xFF500050u;      // dark purple
// The band of the capture frame and of the threat brackets, inside the focus frame.
inline constexpr int kAidBandInset = 2 * kFocusRingWidth;
inline constexpr int kAidBandWidth = 3;
// The hint's frame lies inside the capture frame.
inline constexpr int kHintInset = kAidBandInset + kAidBandWidth + 1;

// A set of squares, bit n − 1 for square n.
using SquareSet = std::uint64_t;
constexpr SquareSet SquareBit(rules::Square square) {
  return rules::IsOnBoard(square) ? SquareSet{1} << (rules::SquareIndex(square) - 1) : 0;
}

struct SquareMarks {
  rules::Square focus = rules::Square::None;   // the focus frame; None: not shown
  rules::Square lifted = rules::Square::None;  // a piece picked up; None: none
  SquareSet lastMove = 0;                      // the from- and to-square of the last move
  SquareSet targets = 0;                       // empty squares the held piece may move to
  SquareSet captures = 0;                      // squares where the held piece takes
  SquareSet threatened = 0;
  SquareSet hint = 0;

  bool operator==(const SquareMarks&) const = default;
  // The aids on one square (every mark but the focus frame and the lifted tint).
  bool SameAidsOn(const SquareMarks& other, rules::Square square) const {
    const SquareSet bit = SquareBit(square);
    return ((lastMove ^ other.lastMove) & bit) == 0 && ((targets ^ other.targets) & bit) == 0 &&
           ((captures ^ other.captures) & bit) == 0 && ((threatened ^ other.threatened) & bit) == 0 &&
           ((hint ^ other.hint) & bit) == 0;
  }
};

}  // namespace kalvoran::view

#pragma once
// A bare control that draws a board through BoardView, for pixel tests of the drawing alone.

#include <QImage>
#include <string>

#include "board/rules/Square.h"
#include "board/view/BoardView.h"
#include "platform/GraphicControl.h"

namespace testing_board {

inline const std::string kStart = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
inline const std::string kEmpty(64, ' ');

class ViewHost : public kalvoran::platform::GraphicControl {
 public:
  explicit ViewHost(int width = 368, int height = 368) {
    SetWidth(width);
    SetHeight(height);
    view.LoadBuiltInPieceSet();
    view.BuildPieceImages();
  }
  void Paint() override { view.DrawBoard(position); }

  kalvoran::view::BoardLook look;
  kalvoran::view::BoardView view{*this, look};
  std::string position = kStart;
};

// A piece set of the given size whose twelve picture cells are solid colours (see CellColour)
// and whose masks are fully opaque.
kalvoran::platform::Bitmap SolidPieceSet(int width, int height);
QRgb CellColour(int colour, int kind);

// The pixels one square should show: its colour with the piece image (if any) over it.
QImage ExpectedSquare(ViewHost& host, kalvoran::rules::Square square, char letter);
QImage SquareArea(const ViewHost& host, kalvoran::rules::Square square);

}  // namespace testing_board

/*
 * Gathers the look of a board, property by property, into one value that the drawing code can take
 * without knowing the board. Textures, piece set, line style and font are dereferenced unchecked,
 * so the board must have each of them when this is called.
 */
#include "app/classroom/BoardLookOf.h"

namespace kalvoran::app {

kalvoran::view::BoardLook BoardLookOf(TChessBrd& board) {
  kalvoran::view::BoardLook look;
  look.SizeOfSquare = board.SizeOfSquare();
  look.SizeOfBorder = board.SizeOfBorder();
  look.BoardLeft = board.BoardLeft();
  look.BoardTop = board.BoardTop();
  look.SquareColorLight = board.SquareColorLight();
  look.SquareColorDark = board.SquareColorDark();
  look.BorderColor = board.BorderColor();
  look.SquareLight = *board.SquareLight();
  look.SquareDark = *board.SquareDark();
  look.BorderBitmap = *board.BorderBitmap();
  look.CustomPieceSet = *board.CustomPieceSet();
  look.BoardLines = board.BoardLines();
  look.LineStyle = *board.LineStyle();
  look.DisplayCoordSides = board.DisplayCoords();
  look.CoordFont = *board.CoordFont();
  look.WhiteOnTop = board.WhiteOnTop();
  return look;
}

}  // namespace kalvoran::app

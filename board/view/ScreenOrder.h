#pragma once
// The squares in the order the screen shows them: cell 0 top left, row by row to cell 63 bottom
// right. A turned board (white on top) shows them the other way round.

#include "board/rules/Square.h"

namespace kalvoran::view {

// A square's place on the screen: column 0 on the left, row 0 at the top.
struct ScreenCell {
  int column = 0;
  int row = 0;
};

constexpr ScreenCell CellOfSquare(rules::Square square, bool turned) {
  const int n = rules::SquareIndex(square) - 1;
  const ScreenCell unturned{n % 8, n / 8};
  return turned ? ScreenCell{7 - unturned.column, 7 - unturned.row} : unturned;
}

constexpr rules::Square SquareOfCell(ScreenCell cell, bool turned) {
  if (turned) cell = {7 - cell.column, 7 - cell.row};
  return rules::SquareFromIndex(cell.row * 8 + cell.column + 1);
}

// The same as one number, 0…63.
constexpr int CellIndexOfSquare(rules::Square square, bool turned) {
  const ScreenCell cell = CellOfSquare(square, turned);
  return cell.row * 8 + cell.column;
}

constexpr rules::Square SquareOfCellIndex(int index, bool turned) {
  return SquareOfCell({index % 8, index / 8}, turned);
}

}  // namespace kalvoran::view

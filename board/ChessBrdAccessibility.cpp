// TChessBrd: what assistive technology is told. A screen reader asks the board's accessible
// interface (board/access) for the cells and the description; these events tell it when to ask
// again: the cells whose piece changed, the description when the position or the side to move
// did, the focused cell and the piece picked up. Nothing is sent while no assistive technology
// listens (offscreen, for one); the AT-SPI test (tests/e2e/run-access-e2e.sh) reads them.
#include <utility>

#include "board/ChessBrd.h"
#include "board/view/ScreenOrder.h"

void TChessBrd::TellPosition() {
  std::string now = game_.Position();
  now += WhiteToMove() ? 'w' : 'b';
  now += WhiteOnTop() ? 't' : 'u';
  if (now == toldPosition_) return;
  const std::string told = std::exchange(toldPosition_, now);
  const bool turned = told.size() != now.size() || told.back() != now.back();
  const bool moved = told.size() != now.size() || told.compare(0, 65, now, 0, 65) != 0;
  // The move told last belongs to the position it led to.
  if (moved) setAccessibleDescription({});
  // Nothing was told before the first picture.
  if (told.empty()) return;
  for (std::size_t i = 0; i < 64; ++i)
    if (turned || told[i] != now[i])
      SendAccessibleEvent(QAccessible::NameChanged, kalvoran::rules::SquareAtPlacementIndex(i));
  if (moved) SendAccessibleEvent(QAccessible::DescriptionChanged, Square::None);
}

void TChessBrd::TellFocusedCell() {
  if (hasFocus() && kalvoran::rules::IsOnBoard(keyboardSquare_))
    SendAccessibleEvent(QAccessible::Focus, keyboardSquare_);
}

void TChessBrd::TellMarks(const kalvoran::view::SquareMarks& shown, const kalvoran::view::SquareMarks& wanted) {
  if (shown.lifted == wanted.lifted) return;
  for (Square square : {shown.lifted, wanted.lifted})
    if (kalvoran::rules::IsOnBoard(square)) SendAccessibleEvent(QAccessible::Selection, square);
}

void TChessBrd::SendAccessibleEvent(QAccessible::Event type, Square square) {
  if (!QAccessible::isActive()) return;
  // Only a board published as a table of cells (board/access) has cells to tell of.
  QAccessibleInterface* published = QAccessible::queryAccessibleInterface(this);
  if (!published || !published->tableInterface()) return;
  QAccessibleEvent event(this, type);
  if (kalvoran::rules::IsOnBoard(square)) event.setChild(kalvoran::view::CellIndexOfSquare(square, WhiteOnTop()));
  QAccessible::updateAccessibility(&event);
}

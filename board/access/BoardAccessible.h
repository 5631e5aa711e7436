#pragma once
// The board to assistive technology: through Qt's accessibility bridge (AT-SPI on Linux) every
// TChessBrd is a table of 64 cells in the order the screen shows them, each named with its
// square and what stands on it ("e4, weißer Bauer"); the focus square is the focused cell and
// a piece picked up with the keyboard is the selected one. The board's description says
// whose move it is and whether there is check, after the move last told.

#include <QString>

class TChessBrd;

namespace kalvoran::access {

// Makes the board's interface known to Qt; the first call does it, later ones nothing.
void InstallBoardAccessibility();

// Tells assistive technology about the board: `text` leads the board's description until the
// position changes, and the change of the description is announced.
void Announce(TChessBrd& board, const QString& text);

}  // namespace kalvoran::access

#pragma once
// The values of the board stored with the main window, applied through the board's
// properties while it is loading, as a stored window is read.

class TChessBrd;

namespace kalvoran::app {

void ApplyStoredBoardForm(TChessBrd& board);

}  // namespace kalvoran::app

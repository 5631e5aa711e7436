#pragma once
// The look of the window's board as a value: what the set-up board and the diagrams draw with,
// so they show the position as the main board does (colours, textures, turned, labels).

#include "board/ChessBrd.h"
#include "board/view/BoardLook.h"

namespace kalvoran::app {

kalvoran::view::BoardLook BoardLookOf(TChessBrd& board);

}  // namespace kalvoran::app

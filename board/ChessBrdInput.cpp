// TChessBrd: moving pieces with the mouse, and resizing the board by its corner.
//
// A drag, step by step (the base's drag protocol calls these in this order):
//   MouseDown      a press on a piece remembers its square and prepares a drag;
//   DragOver       once the pointer has moved far enough, and at every move over the board: the
//                  first call lifts the piece (its square is repainted empty) and shows its
//                  image under the pointer; every call moves the image and says whether a drop
//                  here would be taken;
//   DragDrop       an accepted release: the image goes, and the move is played (or, on the
//                  origin square, the piece is simply put back);
//   DragCanceled   anything else: the image goes, the piece is put back, OnIllegalMove.
// Nothing else of the board is redrawn while the piece travels.
#include <algorithm>

#include "board/ChessBrd.h"

using kalvoran::platform::ControlCursor;

namespace {
// The zone inside the right and bottom edges where the resize cursor shows.
constexpr int kResizeCorner = 10;
}  // namespace

void TChessBrd::MouseDown(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) {
  kalvoran::platform::GraphicControl::MouseDown(button, shift, x, y);
  // Any button, a piece of either colour, thinking or not: what may be dropped where is
  // decided while dragging.
  const Square square = SquareAtPoint(x, y);
  if (square == Square::None || game_.PieceAt(square) == ' ') return;
  dragFromSquare_ = square;
  BeginDrag(false, -1);
}

void TChessBrd::DragOver(QObject* source, int x, int y, kalvoran::platform::DragState state, bool& accept) {
  kalvoran::platform::GraphicControl::DragOver(source, x, y, state, accept);
  // Only the board's own drag carries one of its pieces; another control's drag passing over
  // the board leaves the pieces where they are.
  if (source != this) return;
  const Square square = SquareAtPoint(x, y);
  const int half = SizeOfSquare() / 2;
  const int imageX = x + Left() - half;
  const int imageY = y + Top() - half;
  kalvoran::platform::DragImageList& images = PieceImages();
  if (!images.Dragging()) {
    // The first call of this drag (or the first after a computer move took the image away):
    // the piece leaves its square and travels as the floating image.
    RepaintSquare(dragFromSquare_);
    DrawGridLines();
    images.SetDragImage(PieceImageIndex(game_.PieceAt(dragFromSquare_)), 0, 0);
    images.DragLock(ParentWindow(), imageX, imageY);
    images.BeginDrag(ParentWindow(), 0, 0);
    UpdateMarks();
  }
  images.DragMove(imageX, imageY);
  if (!Thinking() && (square == dragFromSquare_ || IsLegalMove(dragFromSquare_, square))) accept = true;
}

void TChessBrd::DragDrop(QObject* source, int x, int y) {
  kalvoran::platform::GraphicControl::DragDrop(source, x, y);
  RemoveFloatingImage();
  UpdateMarks();
  dropSquare_ = SquareAtPoint(x, y);
  const char letter = game_.PieceAt(dragFromSquare_);
  if (dropSquare_ == dragFromSquare_) {
    DrawPiece(dragFromSquare_, letter);  // back where it was; no move, no event
    return;
  }
  // The move just dropped is drawn at once, without a slide (its squares equal the drag's).
  if (PlayHumanMove(dragFromSquare_, dropSquare_)) return;
  // Refused after all: only when an OnDragOver handler accepted a place the board's own rule
  // refuses. The piece goes back, as for any refused drop, instead of staying invisible until
  // the next full redraw.
  if (game_.PieceAt(dragFromSquare_) == letter) DrawPiece(dragFromSquare_, letter);
  if (OnIllegalMove) OnIllegalMove(this, dragFromSquare_);
}

void TChessBrd::DragCanceled() {
  kalvoran::platform::GraphicControl::DragCanceled();
  RemoveFloatingImage();
  UpdateMarks();
  // When the drag never became active the piece was not lifted; drawing it over itself
  // changes nothing.
  DrawPiece(dragFromSquare_, game_.PieceAt(dragFromSquare_));
  // A drag that ends because the window goes away (it is hidden, closed or being destroyed)
  // refused no move of the person, and the owner may be half destroyed: no event then.
  if (OnIllegalMove && !window()->isHidden()) OnIllegalMove(this, dragFromSquare_);
}

void TChessBrd::RemoveFloatingImage() {
  kalvoran::platform::DragImageList& images = PieceImages();
  images.HideDragImage();
  images.EndDrag();
  images.DragUnlock();
}

void TChessBrd::MouseMove(kalvoran::platform::ShiftState shift, int x, int y) {
  kalvoran::platform::GraphicControl::MouseMove(shift, x, y);
  if (!kalvoran::platform::IsSizingCursor(Cursor())) savedCursor_ = Cursor();
  const int w = Width();
  const int h = Height();
  const bool inCorner = w - kResizeCorner <= x && x <= w && h - kResizeCorner <= y && y <= h;
  if (resizable_ && inCorner) {
    SetCursor(ControlCursor::SizeNWSE);
    if (shift & kalvoran::platform::Shift::Left) resizing_ = true;
  } else if (resizable_ && !resizing_) {
    SetCursor(savedCursor_);
  }
  if (resizable_ && resizing_) {
    // Only the width is set; the repaint that the resize brings squares the board from the
    // mean of the new width and the old height, so it follows the pointer over a few moves.
    int side = std::max(x, y);
    if (side < resizeMinSize_) side = resizeMinSize_;
    if (side > resizeMaxSize_) side = resizeMaxSize_;
    if (side != w) SetWidth(side);
  }
}

void TChessBrd::MouseUp(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) {
  kalvoran::platform::GraphicControl::MouseUp(button, shift, x, y);
  resizing_ = false;
}

// TChessBrd: the move animation. A move that does not come from a drag (above all the
// computer's) slides the moving piece's image from its square to the target before the
// position changes; the move execution has already repainted the origin square empty, and
// repaints the target after the slide, so a captured piece shows under the travelling image
// until then.
//
// The slide keeps the user-interface thread to itself: it moves the image and waits, and
// handles no input, timer or repaint request until the piece has arrived.
#include "board/ChessBrd.h"

void TChessBrd::AnimateMove(Square from, Square to, int delay) {
  kalvoran::platform::DragImageList& images = PieceImages();
  // Never nested: while the image is in use (a person drags a piece as a computer move
  // arrives) nothing slides, the image is only removed, and the move is drawn at once.
  if (!images.Dragging()) {
    const char letter = game_.PieceAt(from);
    images.SetDragImage(PieceImageIndex(letter), 0, 0);
    const QPoint offset(Left(), Top());
    const QPoint start = SquareTopLeft(from) + offset;
    const QPoint end = SquareTopLeft(to) + offset;
    images.DragLock(ParentWindow(), start.x(), start.y());
    images.ShowDragImage();
    images.BeginDrag(ParentWindow(), 0, 0);
    if (letter == 'N' || letter == 'n') {
      // A knight's L: along its row to the target's column, then along that column.
      SlideHorizontal(start.x(), end.x(), start.y(), delay);
      SlideVertical(start.y(), end.y(), end.x(), delay);
    } else {
      SlideStraight(start.x(), start.y(), end.x(), end.y(), delay);
    }
  }
  RemoveFloatingImage();
}

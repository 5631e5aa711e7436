#pragma once
// An image list with a floating image: one of its images shown over a window, above everything
// drawn there, and moved without leaving traces. Drags and animations use it to carry a picture
// across controls without redrawing them.
//
// The image is a mouse-transparent child widget on top of the window. Every change (show, move,
// hide) reaches the screen before the call returns; the controls it uncovers show their
// surfaces again instead of redrawing (GraphicControl::SurfaceExposure).
//
// Typical use:
//   list.SetDragImage(index, 0, 0);      // which image; its hot spot is its top-left corner
//   list.DragLock(window, x, y);         // shown over `window`, hot spot at (x, y)
//   list.BeginDrag(window, 0, 0);        // from now on Dragging()
//   list.DragMove(x, y); …
//   list.HideDragImage(); list.EndDrag(); list.DragUnlock();
//
// Without a window (nullptr) the calls keep their state and positions but show nothing.

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "platform/ImageList.h"

namespace kalvoran::platform {

class DragImageList : public ImageList {
 public:
  using ImageList::ImageList;
  ~DragImageList();
  DragImageList(const DragImageList&) = delete;
  DragImageList& operator=(const DragImageList&) = delete;

  // Chooses the image (an index not in the list shows nothing) and its hot spot, the point
  // that positions refer to, relative to the image's top-left corner.
  void SetDragImage(int index, int hotX, int hotY);
  // Attaches the image to `window` and shows it with the hot spot at (x, y) in the window's
  // coordinates. Locking another window first unlocks the old one; locking the same one again
  // changes nothing.
  void DragLock(QWidget* window, int x, int y);
  // Begins the drag of the image over `window` (locking it at (x, y) if not locked there yet).
  void BeginDrag(QWidget* window, int x, int y);
  // Moves the hot spot to (x, y).
  void DragMove(int x, int y);
  void ShowDragImage();
  void HideDragImage();
  // Ends the drag: the image is hidden, Dragging() false.
  void EndDrag();
  // Detaches the image from its window, which is left as it was.
  void DragUnlock();

  bool Dragging() const { return dragging_; }
  // The window the image is locked to, its top-left corner there, and whether it is shown.
  QWidget* DragWindow() const { return window_; }
  QPoint DragImagePosition() const { return position_; }
  bool DragImageVisible() const { return shown_ && locked_; }
  // The widget that carries the image while locked to a window (nullptr otherwise).
  const QWidget* FloatingWidget() const;

 private:
  class Floating;

  void Place(const QPoint& topLeft);
  void SetShown(bool shown);
  // Puts `region` of the window on the screen now.
  void Flush(const QRegion& region);

  int dragIndex_ = -1;
  QPoint hotSpot_;
  bool locked_ = false;
  bool dragging_ = false;
  bool shown_ = false;
  QPoint position_;
  QPointer<QWidget> window_;
  QPointer<Floating> floating_;
};

}  // namespace kalvoran::platform

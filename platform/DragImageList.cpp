#include "platform/DragImageList.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtMath>

#include "platform/GraphicControl.h"

namespace kalvoran::platform {

// Draws one image, transparent where the image is; the pointer passes through it.
class DragImageList::Floating : public QWidget {
 public:
  explicit Floating(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
  }
  // An image of a ratio above 1 keeps its device pixels; the widget takes its logical size.
  void SetImage(const QImage& image) {
    image_ = image;
    const QSizeF logical = image.deviceIndependentSize();
    resize(qCeil(logical.width()), qCeil(logical.height()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
  }

 private:
  QImage image_;
};

DragImageList::~DragImageList() { delete floating_.data(); }

const QWidget* DragImageList::FloatingWidget() const { return floating_.data(); }

void DragImageList::SetDragImage(int index, int hotX, int hotY) {
  dragIndex_ = index;
  hotSpot_ = QPoint(hotX, hotY);
  if (floating_) {
    const QRegion before = floating_->isVisible() ? QRegion(floating_->geometry()) : QRegion();
    floating_->SetImage(Image(dragIndex_));
    if (floating_->isVisible()) Flush(before + QRegion(floating_->geometry()));
  }
}

void DragImageList::DragLock(QWidget* window, int x, int y) {
  if (locked_ && window == window_) return;
  DragUnlock();
  locked_ = true;
  window_ = window;
  if (window != nullptr) {
    floating_ = new Floating(window);
    floating_->SetImage(Image(dragIndex_));
  }
  position_ = QPoint(x, y) - hotSpot_;
  if (floating_) floating_->move(position_);
  SetShown(true);
}

void DragImageList::BeginDrag(QWidget* window, int x, int y) {
  if (!locked_ || window != window_) DragLock(window, x, y);
  dragging_ = true;
}

void DragImageList::DragMove(int x, int y) {
  if (!locked_) return;
  Place(QPoint(x, y) - hotSpot_);
}

void DragImageList::ShowDragImage() {
  if (locked_) SetShown(true);
}

void DragImageList::HideDragImage() {
  if (locked_) SetShown(false);
}

void DragImageList::EndDrag() {
  HideDragImage();
  dragging_ = false;
}

void DragImageList::DragUnlock() {
  if (!locked_) return;
  SetShown(false);
  locked_ = false;
  dragging_ = false;
  if (floating_) {
    // Taking the child away marks its place for repainting again; that is settled here too.
    const QRect place = floating_->geometry();
    delete floating_.data();
    Flush(place);
  }
  window_ = nullptr;
}

void DragImageList::Place(const QPoint& topLeft) {
  if (topLeft == position_) return;
  position_ = topLeft;
  if (!floating_) return;
  const QRect before = floating_->geometry();
  floating_->move(topLeft);
  if (floating_->isVisible()) Flush(QRegion(before) + QRegion(floating_->geometry()));
}

void DragImageList::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (!floating_) return;
  if (shown) {
    floating_->raise();
    floating_->show();
  } else {
    floating_->hide();
  }
  Flush(floating_->geometry());
}

void DragImageList::Flush(const QRegion& region) {
  QWidget* window = window_;
  if (window == nullptr || !window->isVisible() || !window->updatesEnabled()) return;
  // The image and what it uncovered, drawn and shown now; the controls below show their
  // surfaces rather than redrawing.
  GraphicControl::SurfaceExposure exposure(window, region);
  // The toolkit marks a freshly shown child for repainting through a posted message; it is
  // taken now (it concerns the image alone), so that nothing of this change is left for later.
  if (floating_) QCoreApplication::sendPostedEvents(floating_, QEvent::UpdateLater);
  // The toolkit has marked what the show, move or hide uncovered; a synchronous repaint of the
  // image (which is not opaque, so everything under it is drawn first) or, once it is hidden,
  // of the window brings all of that to the screen now.
  if (floating_ && floating_->isVisible())
    floating_->repaint();
  else
    window->repaint(region);
}

}  // namespace kalvoran::platform

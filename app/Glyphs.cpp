/*
 * Paints the button pictures as vector shapes through an icon engine. MakeGlyph wraps an engine in
 * a QIcon; when Qt needs the picture, it calls the engine to paint directly or to fill a pixmap,
 * and both ways end in Draw. The engine holds only which glyph it shows, so size, mode and pixel
 * ratio come in with each call.
 */
#include "app/Glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace kalvoran::app {

namespace {
const QColor kBlue(30, 80, 200);
const QColor kGreen(20, 150, 40);
const QColor kRed(200, 30, 30);
const QColor kGrey(150, 150, 150);

QColor ColourOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::Tick: return kGreen;
    case Glyph::Cross: return kRed;
    default: return kBlue;
  }
}

// Shapes are laid out on a grid of 16 by 16 units and scaled to a square of side s: at s = 32 a
// unit is 2 pixels, and the arrow's tip lies at (2, 16). The painter's pen, brush and
// transformation are left changed, so a caller that goes on using the painter must save and
// restore it.
void Draw(QPainter& p, Glyph glyph, int s, const QColor& colour) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal u = s / 16.0;
  QPen pen(colour.darker(130), 1.0 * u);
  p.setPen(pen);
  p.setBrush(colour);
  switch (glyph) {
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight: {
      QPainterPath arrow;
      arrow.moveTo(1 * u, 8 * u);
      arrow.lineTo(8 * u, 1.5 * u);
      arrow.lineTo(8 * u, 5 * u);
      arrow.lineTo(15 * u, 5 * u);
      arrow.lineTo(15 * u, 11 * u);
      arrow.lineTo(8 * u, 11 * u);
      arrow.lineTo(8 * u, 14.5 * u);
      arrow.closeSubpath();
      if (glyph == Glyph::ArrowRight) {
        // Mirrors the left arrow: x becomes s - x, so at s = 16 the tip moves from 1 to 15. The
        // translation must come first, or the picture would land left of the square.
        p.translate(s, 0);
        p.scale(-1, 1);
      }
      p.drawPath(arrow);
      break;
    }
    case Glyph::CircularArrow: {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colour, 2.4 * u, Qt::SolidLine, Qt::FlatCap));
      // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
      // from 60 to 340 degrees, which leaves a gap of 80 degrees on the right; the head sits at
      // its 60 degree end.
      p.drawArc(QRectF(2.5 * u, 2.5 * u, 11 * u, 11 * u), 60 * 16, 280 * 16);
      QPainterPath head;  // arrow head at the open end of the arc, pointing clockwise
      head.moveTo(9.2 * u, 0.5 * u);
      head.lineTo(14.5 * u, 3.2 * u);
      head.lineTo(9.5 * u, 6.8 * u);
      head.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPath(head);
      break;
    }
    case Glyph::Tick: {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colour, 2.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(2.5 * u, 8.5 * u), QPointF(6.5 * u, 12.5 * u), QPointF(13.5 * u, 3.5 * u)}));
      break;
    }
    case Glyph::Cross: {
      p.setPen(QPen(colour, 2.8 * u, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3.5 * u, 3.5 * u), QPointF(12.5 * u, 12.5 * u));
      p.drawLine(QPointF(12.5 * u, 3.5 * u), QPointF(3.5 * u, 12.5 * u));
      break;
    }
  }
}

// Draws the glyph on demand at whatever size and pixel density the button asks for, so the
// pictures are as sharp at 150 % or 200 % as the text beside them.
class GlyphEngine : public QIconEngine {
 public:
  explicit GlyphEngine(Glyph glyph) : glyph_(glyph) {}
  QIconEngine* clone() const override { return new GlyphEngine(glyph_); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    // The glyph is a square at the top left of the rectangle; in a wider or taller one the rest
    // stays empty.
    painter->translate(rect.topLeft());
    const int side = std::min(rect.width(), rect.height());
    Draw(*painter, glyph_, side, ColourFor(mode));
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // `size` is in device pixels already (QIcon::pixmap multiplies it by the ratio).
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    const int device = std::min(size.width(), size.height());
    QPixmap pixmap(device, device);
    // A new pixmap's contents are undefined, so it has to be cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    {
      // The inner block ends the painter before the pixmap is changed and returned.
      QPainter p(&pixmap);
      Draw(p, glyph_, device, ColourFor(mode));
    }
    // Set after drawing, because a painter opened on a pixmap with a ratio would scale the glyph a
    // second time. A pixmap of 48 device pixels at 1.5 then shows 32 wide.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

 private:
  QColor ColourFor(QIcon::Mode mode) const { return mode == QIcon::Disabled ? kGrey : ColourOf(glyph_); }
  Glyph glyph_;
};
}  // namespace

// The icon takes ownership of the engine.
QIcon MakeGlyph(Glyph glyph) { return QIcon(new GlyphEngine(glyph)); }

}  // namespace kalvoran::app

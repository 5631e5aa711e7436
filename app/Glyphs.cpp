#include "app/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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
        p.translate(s, 0);
        p.scale(-1, 1);
      }
      p.drawPath(arrow);
      break;
    }
    case Glyph::CircularArrow: {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colour, 2.4 * u, Qt::SolidLine, Qt::FlatCap));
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

QPixmap Render(Glyph glyph, int size, const QColor& colour) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  Draw(p, glyph, size, colour);
  return pixmap;
}
}  // namespace

QIcon MakeGlyph(Glyph glyph, int size) {
  QIcon icon;
  icon.addPixmap(Render(glyph, size, ColourOf(glyph)), QIcon::Normal);
  icon.addPixmap(Render(glyph, size, kGrey), QIcon::Disabled);
  return icon;
}

}  // namespace kalvoran::app

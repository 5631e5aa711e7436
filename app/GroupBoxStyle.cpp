/*
 * Lays out and paints group boxes that have no check box, and passes everything else to the base
 * style. subControlRect works out the frame, contents and caption rectangles, and
 * drawComplexControl asks it for the same rectangles, so what is painted matches what Qt uses for
 * layout. Both start with the same test, so a box is handled here completely or not at all.
 */
#include "app/GroupBoxStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace kalvoran::app {

namespace {
// The caption starts this far from the box's left edge, with a gap of this many pixels in the
// frame line on either side of its text.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionGap = 2;

// The cast gives null for options of another type, so callers may cast again without a check once
// this returns true.
bool IsPlainGroupBox(QStyle::ComplexControl control, const QStyleOptionComplex* option) {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  return control == QStyle::CC_GroupBox && box != nullptr && !(box->subControls & QStyle::SC_GroupBoxCheckBox);
}
}  // namespace

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                    const QWidget* widget) const {
  if (!IsPlainGroupBox(control, option)) return QProxyStyle::subControlRect(control, option, sub, widget);
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  const QRect whole = box->rect;
  const int captionHeight = box->fontMetrics.height();
  // The top edge moves down by half the caption and the bottom stays. A box 100 high with a 16
  // pixel caption gets a frame from 8 on, 92 high.
  const QRect frame(whole.left(), whole.top() + captionHeight / 2, whole.width(), whole.height() - captionHeight / 2);
  switch (sub) {
    case SC_GroupBoxFrame: return frame;
    // Contents begin just inside the frame line, not below the caption, so controls may lie close
    // under the line.
    case SC_GroupBoxContents: return frame.adjusted(1, 1, -1, -1);
    case SC_GroupBoxLabel: {
      // An empty rectangle tells the painting code to leave the frame line whole.
      if (box->text.isEmpty()) return QRect();
      const int width = box->fontMetrics.horizontalAdvance(box->text);
      return QRect(whole.left() + kCaptionLeft, whole.top(), width, captionHeight);
    }
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
  }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
  if (!IsPlainGroupBox(control, option)) return QProxyStyle::drawComplexControl(control, option, painter, widget);
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
  const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
  painter->save();
  // A flat one-pixel frame, interrupted behind the caption.
  if (box->subControls & SC_GroupBoxFrame) {
    QRegion clip(box->rect);
    // Cutting the caption out of the clip interrupts the line without painting over the
    // background.
    if (!label.isEmpty()) clip -= QRegion(label.adjusted(-kCaptionGap, 0, kCaptionGap, 0));
    painter->setClipRegion(clip);
    painter->setPen(box->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle,
    // hence the shrinking.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    // The caption lies in the part cut out of the clip, so it would stay invisible with clipping
    // still on.
    painter->setClipping(false);
  }
  if ((box->subControls & SC_GroupBoxLabel) && !label.isEmpty()) {
    painter->setPen(
        box->palette.color(box->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->text);
  }
  painter->restore();
}

}  // namespace kalvoran::app

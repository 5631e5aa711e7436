#include "app/AdjustLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "app/Look.h"

namespace kalvoran::app {

namespace {
// Labels, panels, group boxes (radio groups are group boxes here), radio buttons, check boxes.
bool TakesPanelColour(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
         qobject_cast<const QCheckBox*>(w) ||
         (qobject_cast<const QFrame*>(w) && w->metaObject() == &QFrame::staticMetaObject);
}

QString Normalised(const QString& name) { return name.trimmed().toUpper(); }
}  // namespace

void AdjustLayout(QWidget& form, bool shiftOthers, int shift, int extraHeight, const QStringList& names) {
  form.resize(form.width(), form.height() + shift + extraHeight);
  QStringList wanted;
  for (const QString& n : names) wanted << Normalised(n);
  const QColor colour(kPanelColour & 0xFF, (kPanelColour >> 8) & 0xFF, (kPanelColour >> 16) & 0xFF);
  for (QWidget* control : form.findChildren<QWidget*>()) {
    if (TakesPanelColour(control)) {
      QPalette palette = control->palette();
      palette.setColor(QPalette::Window, colour);
      control->setPalette(palette);
      // Panels and group boxes fill with it; what sits inside them draws on that fill, so
      // the style's own group-box shading shows through evenly instead of in patches.
      control->setAutoFillBackground(qobject_cast<QGroupBox*>(control->parentWidget()) == nullptr);
    }
    const bool named = wanted.contains(Normalised(control->objectName()));
    if (named != shiftOthers) control->move(control->x(), control->y() + shift);
  }
}

}  // namespace kalvoran::app

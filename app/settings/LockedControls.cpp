#include "app/settings/LockedControls.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QWidget>

namespace kalvoran::app {

namespace {
const char* const kLockedToolTip = "Von der Schule festgelegt";
// The panel paints its texts black in every state, so a disabled control would look like an
// enabled one: its disabled texts get a grey that still reads on the panel (over 3:1).
const QColor kLockedText(110, 110, 110);

void GreyWhenDisabled(QWidget& widget) {
  QPalette palette = widget.palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, kLockedText);
  widget.setPalette(palette);
}
}  // namespace

void ShowLocked(QWidget& control) {
  GreyWhenDisabled(control);
  for (QWidget* part : control.findChildren<QWidget*>()) GreyWhenDisabled(*part);
  control.setEnabled(false);
  control.setToolTip(kLockedToolTip);
}

void ShowLocked(QAction& menuItem) {
  menuItem.setEnabled(false);
  menuItem.setToolTip(kLockedToolTip);
  if (auto* menu = qobject_cast<QMenu*>(menuItem.parent())) menu->setToolTipsVisible(true);
}

}  // namespace kalvoran::app

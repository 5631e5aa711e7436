#include "app/settings/LockedControls.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kalvoran::app {

namespace {
const char* const kLockedToolTip = "Von der Schule festgelegt";
}

void ShowLocked(QWidget& control) {
  control.setEnabled(false);
  control.setToolTip(kLockedToolTip);
}

void ShowLocked(QAction& menuItem) {
  menuItem.setEnabled(false);
  menuItem.setToolTip(kLockedToolTip);
  if (auto* menu = qobject_cast<QMenu*>(menuItem.parent())) menu->setToolTipsVisible(true);
}

}  // namespace kalvoran::app

#pragma once
// How a control that the school's settings fix looks: shown, disabled, and saying why.

class QAction;
class QWidget;

namespace kalvoran::app {

void ShowLocked(QWidget& control);
void ShowLocked(QAction& menuItem);

}  // namespace kalvoran::app

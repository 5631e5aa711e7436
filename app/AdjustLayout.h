#pragma once
// Moves named controls of a window down (or all others) and gives the panel-like controls
// the panel colour, as the window does once at start-up.

#include <QStringList>

class QWidget;

namespace kalvoran::app {

// shiftOthers false: move the controls named in names; true: move every control not named.
// The window grows by shift + extraHeight pixels.
void AdjustLayout(QWidget& form, bool shiftOthers, int shift, int extraHeight, const QStringList& names);

}  // namespace kalvoran::app

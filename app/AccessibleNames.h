#pragma once
// Names for assistive technology where a control's caption does not say what it is: the
// buttons that show only a glyph, the controls whose caption is a label beside them, and the
// lines of the move list, read as moves.

#include <QString>

namespace Ui {
class TForm1;
}

namespace kalvoran::app {

void NameControls(const Ui::TForm1& ui);

// The main window is a window to assistive technology (Qt makes a plain top-level widget a mere
// area); the first call does it, later ones nothing.
void InstallWindowAccessibility();

// A line of the move list as it is read: "1. E2-E4" in row 0 is "1. Weiß: e2 nach e4", the
// black move under it "1. Schwarz: e7 nach e5"; a move not played reads "kein Zug".
QString MoveLineName(const QString& line, int row);

}  // namespace kalvoran::app

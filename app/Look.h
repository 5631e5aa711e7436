#pragma once
// The program's look: Qt's Fusion style with our palette and group boxes, and the fonts the window was laid
// out with mapped to metric-compatible free fonts.

class QApplication;

namespace kalvoran::app {

// 14606302 as the window system stores it (blue, green, red bytes): red 222, green 223, blue 222.
inline constexpr unsigned kPanelColour = 14606302;

void ApplyLook(QApplication& application);

}  // namespace kalvoran::app

#pragma once
// The button pictures of the window, drawn in code so that they stay sharp and need no
// image files: blue arrows left and right, a blue circular arrow, a green tick, a red cross.
// Each icon has a normal and a greyed (disabled) look and is drawn at the size and device pixel
// ratio it is shown at.

#include <QIcon>

namespace kalvoran::app {

enum class Glyph { ArrowLeft, ArrowRight, CircularArrow, Tick, Cross };

QIcon MakeGlyph(Glyph glyph);

}  // namespace kalvoran::app

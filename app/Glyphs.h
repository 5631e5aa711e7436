#pragma once
// The button pictures of the window, drawn in code so that they stay sharp and need no
// image files: blue arrows left and right, a blue circular arrow, a green tick, a red cross.
// Each icon carries a normal and a greyed (disabled) image.

#include <QIcon>

namespace kalvoran::app {

enum class Glyph { ArrowLeft, ArrowRight, CircularArrow, Tick, Cross };

QIcon MakeGlyph(Glyph glyph, int size = 16);

}  // namespace kalvoran::app

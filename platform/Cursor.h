#pragma once
// The cursor shapes a control can show, and their Qt equivalents.

#include <Qt>

namespace kalvoran::platform {

enum class ControlCursor { Default, Arrow, Cross, HandPoint, Drag, NoDrop, SizeNS, SizeWE, SizeNWSE, SizeNESW };

Qt::CursorShape ToQtCursor(ControlCursor cursor);

constexpr bool IsSizingCursor(ControlCursor cursor) {
  return cursor == ControlCursor::SizeNS || cursor == ControlCursor::SizeWE || cursor == ControlCursor::SizeNWSE;
}

}  // namespace kalvoran::platform

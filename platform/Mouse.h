#pragma once
// Mouse buttons, the shift state that comes with pointer messages, and the drag states of the
// drag protocol of controls.

#include <QObject>

#include "platform/Event.h"

namespace kalvoran::platform {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and held buttons, one bit each, as pointer messages report them.
using ShiftState = unsigned;
namespace Shift {
constexpr ShiftState Shift = 1;
constexpr ShiftState Alt = 2;
constexpr ShiftState Ctrl = 4;
constexpr ShiftState Left = 8;
constexpr ShiftState Right = 16;
constexpr ShiftState Middle = 32;
constexpr ShiftState Double = 64;  // the press is the second one of a double click
}  // namespace Shift

// Where the pointer is relative to the control a drag passes over.
enum class DragState { Enter, Leave, Move };

// Manual: a drag starts only through BeginDrag; Automatic: every left press begins one.
enum class DragMode { Manual, Automatic };

using NotifyEventHandler = Event<void(QObject* Sender)>;
using MouseEventHandler = Event<void(QObject* Sender, MouseButton Button, ShiftState Shift, int X, int Y)>;
using MouseMoveEventHandler = Event<void(QObject* Sender, ShiftState Shift, int X, int Y)>;
// Accept arrives as the platform decided it (true, since a handler is assigned) and may be
// changed by the handler.
using DragOverEventHandler = Event<void(QObject* Sender, QObject* Source, int X, int Y, DragState State, bool& Accept)>;
using DragDropEventHandler = Event<void(QObject* Sender, QObject* Source, int X, int Y)>;
using StartDragEventHandler = Event<void(QObject* Sender)>;
// Target is the control that took the drop, or nullptr when the drag was cancelled or refused.
using EndDragEventHandler = Event<void(QObject* Sender, QObject* Target, int X, int Y)>;

}  // namespace kalvoran::platform

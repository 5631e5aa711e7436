#pragma once
// The window's message boxes: one "OK" button, a caption and a text. Tests replace the
// dialog by a recorder through SetMessageBoxHook, so nothing modal blocks them.

#include <QString>
#include <functional>

class QWidget;

namespace kalvoran::app {

enum class MessageKind { Plain, Information };

void ShowMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text);

using MessageBoxHook = std::function<void(MessageKind kind, const QString& caption, const QString& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace kalvoran::app

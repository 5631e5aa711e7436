#include "app/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace kalvoran::app {

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) {
  if (Hook()) {
    Hook()(kind, caption, text);
    return;
  }
  QMessageBox box(kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::NoIcon, caption, text,
                  QMessageBox::Ok, parent);
  box.button(QMessageBox::Ok)->setText("OK");
  box.exec();
}

}  // namespace kalvoran::app

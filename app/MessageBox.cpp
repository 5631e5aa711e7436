#include "app/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <algorithm>

namespace kalvoran::app {

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

// A desktop's title bar sets the caption in a bold font, commonly 11 points, beside the window's
// icon and up to three buttons; the box is made that wide, so the caption is never cut short.
constexpr double kTitlePointSize = 11.0;
constexpr int kTitleButton = 28;  // a title bar button or the icon, with its spacing
constexpr int kTitleMargin = 8;   // at either end of the title bar

int TitleBarWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(std::max(font.pointSizeF(), kTitlePointSize));
  return QFontMetrics(font).horizontalAdvance(caption) + 4 * kTitleButton + 2 * kTitleMargin;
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
  // The box sizes itself to its layout when shown; a row as wide as the title bar needs keeps
  // it from getting narrower.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleBarWidth(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
}

}  // namespace kalvoran::app

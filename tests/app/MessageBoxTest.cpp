// The message boxes as shown: one "OK" button, and wide enough for their caption in a desktop's
// title bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/MessageBox.h"

namespace kalvoran::app {
namespace {

struct Shown {
  QString caption;
  int width = 0;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows the box for real and closes it as soon as it is up.
Shown ShowAndClose(const QString& caption, const QString& text, MessageKind kind = MessageKind::Information) {
  Shown shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.caption = box->windowTitle();
    shown.width = box->width();
    for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
    shown.icon = box->icon();
    box->done(0);
  });
  ShowMessage(nullptr, kind, caption, text);
  return shown;
}

// A title bar as common desktops draw one: the caption in bold 11 points, the window's icon and
// three buttons of 24 pixels each on the same line.
int TitleBarNeeds(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSize(11);
  return QFontMetrics(font).horizontalAdvance(caption) + 4 * 24;
}

TEST(MessageBox, IsWideEnoughForItsCaption) {
  for (const char* text : {"Schach Matt!", "Remis durch Zugwiederholung (Patt).", "OK"}) {
    SCOPED_TRACE(text);
    const Shown shown = ShowAndClose("Informationen", text);
    EXPECT_EQ(shown.caption, "Informationen");
    EXPECT_EQ(shown.buttons, QStringList{"OK"});
    EXPECT_GE(shown.width, TitleBarNeeds("Informationen"));
  }
}

// An information has its icon; the plain messages of the start-up have none.
TEST(MessageBox, OnlyAnInformationHasAnIcon) {
  EXPECT_EQ(ShowAndClose("Informationen", "Schach Matt!").icon, QMessageBox::Information);
  EXPECT_EQ(ShowAndClose("Kalvoran", "Hilfe-Datei konnte nicht gefunden werden", MessageKind::Plain).icon,
            QMessageBox::NoIcon);
}

}  // namespace
}  // namespace kalvoran::app

/*
 * Labels the main window for screen readers and words the lines of its move list. The three
 * functions share no state: one registers a factory with Qt, one writes names into the controls of
 * the form passed in, and one builds a sentence from its arguments alone. NameControls needs a
 * form whose widgets already exist, since it goes through their pointers unchecked.
 */
#include "app/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QRegularExpression>

#include "ui_Unit1.h"

namespace kalvoran::app {

namespace {
// Returning nullptr lets Qt go on looking for another interface, so other objects keep their usual
// one. The isWidgetType test is what makes the static_cast valid.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("kalvoran::app::TForm1") || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}
}  // namespace

void InstallWindowAccessibility() {
  // The initialiser of a function-local static runs once, so repeated calls register nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  (void)installed;
}

void NameControls(const Ui::TForm1& ui) {
  // The panel that holds the window's first focus.
  ui.Panel1->setAccessibleName("Kalvoran - Schach");
  ui.RadioGroup1->setAccessibleName("Spieler schwarze Figuren");
  ui.RadioGroup2->setAccessibleName(QString::fromUtf8("Spieler weiße Figuren"));
  ui.ButtonBack->setAccessibleName(QString::fromUtf8("Zurück"));
  ui.ButtonForward->setAccessibleName("Vor");
  ui.ComboBox2->setAccessibleName("Engine");
  // The drop-down list is a widget of its own and does not take over the combo box's name.
  ui.ComboBox2->view()->setAccessibleName("Engine");
  ui.ScrollBar1->setAccessibleName(QString::fromUtf8("Verzögerung"));
  ui.Label5->setAccessibleName(QString::fromUtf8("Verzögerung in Millisekunden"));
  ui.SpinEdit1->setAccessibleName("Schwierigkeitsgrad");
  ui.ListBox1->setAccessibleName(QString::fromUtf8("Durchgeführte Züge"));
  ui.Label1->setAccessibleDescription("Status");
}

// Rows count half-moves from 0: row 3 is odd, so Black, and 3 / 2 + 1 gives move 2.
QString MoveLineName(const QString& line, int row) {
  const QString side = row % 2 == 0 ? QString::fromUtf8("Weiß") : QStringLiteral("Schwarz");
  static const QRegularExpression move("([A-H][1-8])-([A-H][1-8])");
  const QRegularExpressionMatch match = move.match(line);
  const QString words =
      match.hasMatch() ? match.captured(1).toLower() + " nach " + match.captured(2).toLower() : QString("kein Zug");
  // The first arg fills %1 and leaves %2 and %3 for the second.
  return QString("%1. %2: %3").arg(row / 2 + 1).arg(side, words);
}

}  // namespace kalvoran::app

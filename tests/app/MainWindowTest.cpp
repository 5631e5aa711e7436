// The main window: its layout after start-up, the start-up messages, help and closing.
#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStandardPaths>
#include <QToolButton>

#include "tests/app/WindowFixture.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::app::testing {
namespace {
namespace DisplayCoords = kalvoran::view::DisplayCoords;

TEST_F(WindowTest, LayoutAfterStartUp) {
  Create();
  EXPECT_EQ(form->windowTitle(), "Kalvoran - Schach");
  EXPECT_EQ(form->size(), QSize(757, 491));
  // The two panels tile the window without a gap: Panel2 starts at y = 436, where Panel1 ends, and
  // 436 + 55 gives the window's height of 491.
  EXPECT_EQ(ui().Panel1->geometry(), QRect(0, 0, 757, 436));
  EXPECT_EQ(ui().Panel2->geometry(), QRect(0, 436, 757, 55));
  // The rectangles are the stored places, which the loop below expects 20 pixels further down.
  // GroupBox1, stored at y = 5, must appear at y = 25, clear of the menu bar, which covers the
  // rows from 1 to 22.
  struct {
    QWidget* box;
    QRect stored;
  } const boxes[] = {
      {ui().GroupBox1, {8, 5, 401, 396}},    {ui().GroupBox4, {416, 5, 329, 87}},
      {ui().GroupBox2, {416, 98, 329, 77}},  {ui().GroupBox6, {416, 182, 329, 105}},
      {ui().GroupBox3, {416, 292, 329, 41}}, {ui().GroupBox5, {416, 338, 329, 63}},
  };
  for (const auto& b : boxes)
    EXPECT_EQ(b.box->geometry(), b.stored.translated(0, 20)) << b.box->objectName().toStdString();
  // Controls inside keep their places relative to their group box.
  EXPECT_EQ(ui().ChessBrd1->geometry(), QRect(16, 16, 368, 368));
  EXPECT_EQ(ui().RadioGroup2->geometry(), QRect(175, 16, 146, 60));
  EXPECT_EQ(ui().SpinEdit1->geometry(), QRect(272, 48, 38, 20));
  EXPECT_EQ(ui().ButtonMove->pos(), QPoint(104, 24));
  EXPECT_EQ(ui().Buttonnew->pos(), QPoint(104, 24));
  EXPECT_EQ(ui().bsSkinMainMenuBar1->geometry(), QRect(1, 1, 751, 22));
  // Start state of the panel.
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_TRUE(ui().CheckBoxCoords->isChecked());
  EXPECT_EQ(board().DisplayCoords(), DisplayCoords::All);
  EXPECT_EQ(board().SearchDepth(), 1);  // the spin edit's 3 is not passed on at start-up
  EXPECT_EQ(ui().SpinEdit1->value(), 3);
  EXPECT_EQ(ui().Label5->text(), "0");
  EXPECT_TRUE(ui().Label1->text().isEmpty());
  EXPECT_FALSE(ui().ButtonBack->isEnabled());
  EXPECT_FALSE(ui().ButtonForward->isEnabled());
  // The casts give the list a single element type; the controls are of different classes, and the
  // loop could not deduce one from them.
  for (QWidget* hidden : {static_cast<QWidget*>(ui().Buttonnew), static_cast<QWidget*>(ui().ButtonMove),
                          static_cast<QWidget*>(ui().Label2), static_cast<QWidget*>(ui().ScrollBar1),
                          static_cast<QWidget*>(ui().Label5), static_cast<QWidget*>(ui().ComboBox2),
                          static_cast<QWidget*>(ui().Label4), static_cast<QWidget*>(ui().CheckBoxLines)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_TRUE(messages.empty());
  // Captions fit their controls with the substituted fonts.
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
    EXPECT_LE(button->sizeHint().width(), button->width() + 2) << button->objectName().toStdString();
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (label == ui().Label1 || label->text().isEmpty()) continue;
    // A label may ask for up to 2 pixels more than it has: at a width of 60, a hint of 62 passes
    // and one of 63 fails.
    EXPECT_LE(label->sizeHint().width(), label->width() + 2) << label->objectName().toStdString();
  }
}

TEST_F(WindowTest, MissingHelpFileIsReportedWithItsPath) {
  // Started without the help file. The viewer must still be found here, or a second message would
  // break the count of one.
  Create(false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Kalvoran - Schach");
  EXPECT_EQ(messages[0].text, "Hilfe-Datei konnte nicht gefunden werden\n" + programDir.path() + "/Hilfe/KVHilfe.chm");
  EXPECT_TRUE(form->HelpHook != nullptr);  // created all the same
}

TEST_F(WindowTest, MissingHelpViewerIsReported) {
  const QByteArray path = qgetenv("PATH");
  // With only the program folder on the path, no xchm can be found, so the constructor has two
  // things to report: the help file first, then the viewer.
  qputenv("PATH", programDir.path().toUtf8());
  form = std::make_unique<TForm1>(nullptr, programDir.path());
  // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and later
  // tests would inherit the shortened path.
  qputenv("PATH", path);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].text.startsWith("Hilfe-Datei konnte nicht gefunden werden"));
  EXPECT_EQ(messages[1].text, "Diese Anwendung erfordert die Installation des Hilfe-Betrachters xchm (Paket „xchm“)");
}

TEST_F(WindowTest, HelpOpensContext4970InTheViewerWithoutAShell) {
  // A stand-in viewer that writes down its arguments.
  const QString log = programDir.path() + "/viewer-args";
  QFile viewer(programDir.path() + "/xchm");
  ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
  // Each argument goes on a line of its own, so an argument that had been split or joined on the
  // way would change the number of lines in the log.
  viewer.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(log).toUtf8());
  viewer.close();
  viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", programDir.path().toUtf8() + ":" + path);
  Create();
  form->Hilfe1Click();
  qputenv("PATH", path);
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(log) && QFile(log).size() > 0; }, 10000));
  QFile args(log);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()), "-c\n4970\n" + programDir.path() + "/Hilfe/KVHilfe.chm\n");
}

// The key event goes straight to the control and is handled before sendEvent returns, so the
// window's state can be checked on the next line. Each control gets a new window, since Escape has
// closed the one before.
TEST_F(WindowTest, EscapeClosesFromAnyFocusedControl) {
  for (const char* name : {"ListBox1", "SpinEdit1", "Btn_Fertig"}) {
    Create();
    QWidget* control = form->findChild<QWidget*>(name);
    ASSERT_TRUE(control);
    control->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(control, &escape);
    EXPECT_FALSE(form->isVisible()) << name;
    form.reset();
  }
}

TEST_F(WindowTest, EscapeDuringAHaltDeletesTheWindowOnlyAfterTheHalt) {
  Create();
  // With WA_DeleteOnClose, Qt deletes the window itself. The fixture's pointer must give it up
  // first, or the window would be deleted a second time.
  TForm1* window = form.release();
  window->setAttribute(Qt::WA_DeleteOnClose, true);  // as the program has it
  QPointer<TForm1> alive(window);
  bool halting = false;
  bool deletedWhileHalting = false;
  // Copies the value of halting at the moment the window dies. A deletion inside stop->click() is
  // therefore recorded as true and stays recorded after the halt is over.
  QObject::connect(window, &QObject::destroyed, [&] { deletedWhileHalting = halting; });
  const Ui::TForm1& controls = window->Controls();
  // Depth 8 and the computer on both sides keep a search running long enough to be stopped in the
  // middle.
  window->ChessBrd1()->SetSearchDepth(8);
  controls.RadioGroup1Item1->setChecked(true);
  controls.RadioGroup2Item1->setChecked(true);
  controls.ButtonMove->click();  // Start: the computer searches for White
  ASSERT_TRUE(WaitUntil([&] { return window->ChessBrd1()->Thinking(); }));
  // Stop, from the event loop as a click would come; the halt waits for the search to unwind
  // and handles messages meanwhile, among them the Escape that closes the window.
  QToolButton* stop = controls.ButtonMove;
  // Queued, so the click runs only when WaitUntil below handles events. The button pointer is
  // captured by value, so the lambda does not have to go through the window's controls to find it.
  QMetaObject::invokeMethod(
      qApp,
      [&halting, stop] {
        halting = true;
        stop->click();
        halting = false;
      },
      Qt::QueuedConnection);
  // Posted after the queued click, so the click is delivered first and the Escape is still waiting
  // when the halt begins to handle messages. The other way round, the window would close before
  // any halt had started.
  QCoreApplication::postEvent(controls.ListBox1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  kalvoran::testsupport::FinishesWithin(std::chrono::seconds(20), "closing the window during a halt",
                                        [&] { EXPECT_TRUE(WaitUntil([&] { return alive.isNull(); })); });
  EXPECT_FALSE(deletedWhileHalting);
  // After a good run the pointer is already null and this does nothing; if the wait failed, it
  // frees the window that nobody owns any more.
  delete alive.data();
}

TEST_F(WindowTest, MenuCommands) {
  Create();
  // The size is asserted before the entries are indexed, so a missing entry ends the test instead
  // of reading past the list.
  const QList<QAction*> actions = ui().bsSkinMainMenuBar1->actions();
  // "&Partie" (the games menu) and "Hi&lfen" (the learner's aids) sit between the two commands.
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), "&Beenden");
  EXPECT_EQ(actions[1]->text(), "&Partie");
  EXPECT_EQ(actions[2]->text(), "Hi&lfen");
  EXPECT_EQ(actions[3]->text(), "&Hilfe");
  actions[0]->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace kalvoran::app::testing

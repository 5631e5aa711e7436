// "&Gegner…": the built-in engine, random moves or an external UCI engine play the computer's
// side; the choice is kept, and an external engine's moves reach the window like the built-in
// engine's.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>

#include "app/OpponentDialog.h"
#include "app/settings/UserSettings.h"
#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

class OpponentTest : public WindowTest {};

OpponentChoice External(const QString& program, int elo = 0) {
  OpponentChoice choice;
  choice.kind = OpponentChoice::Kind::External;
  choice.program = program;
  choice.elo = elo;
  return choice;
}

TEST_F(OpponentTest, TheGameMenuOffersTheChoiceAndTheBuiltInEngineIsTheDefault) {
  Create();
  auto* item = form->findChild<QAction*>("Gegner1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("&Gegner…"));
  EXPECT_EQ(form->Opponent().kind, OpponentChoice::Kind::BuiltIn);
  EXPECT_EQ(ui().ComboBox2->currentIndex(), -1);  // the hidden engine box untouched
  EXPECT_FALSE(board().CustomEngine());
}

TEST_F(OpponentTest, TheDialogReturnsTheChoiceAndRefusesAProgramThatCannotRun) {
  OpponentDialog dialog(OpponentChoice{});
  auto* builtIn = dialog.findChildren<QRadioButton*>().at(0);
  auto* external = dialog.findChildren<QRadioButton*>().at(2);
  auto* program = dialog.findChild<QLineEdit*>("Program");
  auto* elo = dialog.findChild<QSpinBox*>("Elo");
  EXPECT_TRUE(builtIn->isChecked());
  EXPECT_FALSE(program->isEnabled());
  EXPECT_EQ(program->text(), InstalledStockfish());  // preselected when installed
  external->setChecked(true);
  EXPECT_TRUE(program->isEnabled());
  EXPECT_TRUE(elo->isEnabled());
  EXPECT_EQ(elo->value(), 1500);

  program->setText(programDir.path());  // a folder, not a program
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.findChild<QLabel*>("Problem")->text(),
            QString::fromUtf8("„%1“ ist kein ausführbares Programm.").arg(programDir.path()));

  program->setText("  ");
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.findChild<QLabel*>("Problem")->text(), "Bitte das Programm der Engine angeben.");

  program->setText(KALVORAN_UCI_PROGRAM);
  dialog.findChild<QCheckBox*>()->setChecked(false);
  EXPECT_FALSE(elo->isEnabled()) << "no limit: nothing to set";
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Choice(), External(KALVORAN_UCI_PROGRAM));
}

// Opened on the choice in force, the dialog shows it and gives it back unchanged.
TEST_F(OpponentTest, TheDialogOpensOnTheCurrentChoice) {
  OpponentChoice random;
  random.kind = OpponentChoice::Kind::Random;
  for (const OpponentChoice& current :
       {OpponentChoice{}, random, External(KALVORAN_UCI_PROGRAM), External(KALVORAN_UCI_PROGRAM, 2000)}) {
    SCOPED_TRACE(static_cast<int>(current.kind) * 10000 + current.elo);
    OpponentDialog dialog(current);
    const QList<QRadioButton*> kinds = dialog.findChildren<QRadioButton*>();
    EXPECT_EQ(kinds.at(0)->isChecked(), current.kind == OpponentChoice::Kind::BuiltIn);
    EXPECT_EQ(kinds.at(1)->isChecked(), current.kind == OpponentChoice::Kind::Random);
    EXPECT_EQ(kinds.at(2)->isChecked(), current.kind == OpponentChoice::Kind::External);
    // An engine without a limit offers 1500 Elo when the limit is ticked.
    EXPECT_EQ(dialog.findChild<QSpinBox*>("Elo")->value(), current.elo > 0 ? current.elo : 1500);
    EXPECT_EQ(dialog.Choice(), current);
  }
}

TEST_F(OpponentTest, AnExternalEngineAnswersInTheWindowAndTheChoiceIsKept) {
  Create();
  form->SetOpponent(External(KALVORAN_UCI_PROGRAM));
  ui().RadioGroup1Item1->setChecked(true);  // Computer for Black
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(WaitUntil([&] { return board().WhiteToMove(); }));  // the engine answered
  EXPECT_EQ(ui().ListBox1->count(), 2);                           // in the move list like the built-in engine's move
  EXPECT_TRUE(messages.empty());

  // A new window starts with the kept choice; an engine that is gone since gives way to the
  // built-in one.
  form.reset();
  Create();
  EXPECT_EQ(form->Opponent(), External(KALVORAN_UCI_PROGRAM));
  form.reset();
  SaveOpponentChoice(External(programDir.path() + "/gone"));
  Create();
  EXPECT_EQ(form->Opponent().kind, OpponentChoice::Kind::BuiltIn);
  // A limit on the engine's strength is kept with it.
  form->SetOpponent(External(KALVORAN_UCI_PROGRAM, 2000));
  form.reset();
  Create();
  EXPECT_EQ(form->Opponent(), External(KALVORAN_UCI_PROGRAM, 2000));
  // Settings that name the engine without a limit: it plays at full strength.
  form.reset();
  OpenUserSettings()->remove("gegner/elo");
  Create();
  EXPECT_EQ(form->Opponent(), External(KALVORAN_UCI_PROGRAM));
}

TEST_F(OpponentTest, RandomMovesUseTheCustomMoveSourceAndTheBuiltInEngineComesBack) {
  Create();
  OpponentChoice random;
  random.kind = OpponentChoice::Kind::Random;
  form->SetOpponent(random);
  EXPECT_TRUE(board().CustomEngine());
  // Kept for the next start as random moves, not as an external engine.
  form.reset();
  Create();
  EXPECT_EQ(form->Opponent().kind, OpponentChoice::Kind::Random);
  EXPECT_TRUE(board().CustomEngine());
  form->SetOpponent(OpponentChoice{});
  EXPECT_FALSE(board().CustomEngine());
  // And the built-in engine is kept as itself.
  form.reset();
  Create();
  EXPECT_EQ(form->Opponent().kind, OpponentChoice::Kind::BuiltIn);
  EXPECT_FALSE(board().CustomEngine());
}

TEST_F(OpponentTest, AFailingEngineIsReportedOnceAndTheGameStays) {
  Create();
  form->SetOpponent(External("/bin/false"));
  ui().RadioGroup1Item1->setChecked(true);
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }, 15000));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().text, QString::fromUtf8("Die Engine „false“ hat sich beendet."));
  EXPECT_FALSE(board().WhiteToMove());
  EXPECT_EQ(ui().ListBox1->count(), 1);
}

}  // namespace
}  // namespace kalvoran::app::testing

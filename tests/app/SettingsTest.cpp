// The panel's settings kept between runs, and what the school's settings set and lock.
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

class SettingsTest : public WindowTest {
 protected:
  // The user's or the school's file, with the lines given.
  void WriteFile(QSettings::Scope scope, const QString& lines) const {
    const QString folder = (scope == QSettings::UserScope ? dataHome : systemConfig).path() + "/kalvoran";
    QDir().mkpath(folder);
    QFile file(folder + "/schach.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.toUtf8());
  }
  void Restart() {
    form.reset();
    Create();
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(name); }
  // Opens a game file of the given text in the window.
  bool OpenGame(const char* pgn) const {
    const QString path = dataHome.path() + "/partie.pgn";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(pgn);
    file.close();
    return form->OpenGameFile(path);
  }
};

TEST_F(SettingsTest, WithoutSettingsThePanelStartsAsStoredWithTheWindow) {
  Create();
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  EXPECT_EQ(ui().SpinEdit1->value(), 3);
  EXPECT_EQ(ui().ScrollBar1->value(), 0);
  EXPECT_FALSE(ui().CheckBoxWhiteOnTop->isChecked());
  for (QWidget* control :
       std::initializer_list<QWidget*>{ui().RadioGroup1, ui().RadioGroup2, ui().SpinEdit1, ui().ScrollBar1,
                                       ui().CheckBoxWhiteOnTop, ui().CheckBoxCoords, ui().CheckBoxLines})
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(SettingsTest, WhatTheUserChoseIsThereInTheNextRun) {
  Create();
  ui().RadioGroup2Item1->click();  // White: computer
  ui().RadioGroup1Item1->click();  // Black: computer
  ui().RadioGroup1Item0->click();  // and a person again
  ui().SpinEdit1->setValue(7);
  ui().ScrollBar1->setValue(12);
  ui().CheckBoxWhiteOnTop->click();
  ui().CheckBoxCoords->click();
  ui().CheckBoxLines->click();
  const bool coords = ui().CheckBoxCoords->isChecked();
  const bool lines = ui().CheckBoxLines->isChecked();
  Item("LetztenZugZeigen1")->trigger();
  Item("BewertungInPartie1")->trigger();
  Restart();
  EXPECT_TRUE(ui().RadioGroup2Item1->isChecked());
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  EXPECT_TRUE(board().ComputerPlaysWhite());
  EXPECT_FALSE(board().ComputerPlaysBlack());
  EXPECT_EQ(ui().SpinEdit1->value(), 7);
  EXPECT_EQ(form->Level(), 7);
  EXPECT_EQ(board().SearchDepth(), 7);
  EXPECT_EQ(ui().ScrollBar1->value(), 12);
  EXPECT_EQ(board().AnimationDelay(), 12);
  EXPECT_EQ(ui().Label5->text(), "12");
  EXPECT_TRUE(ui().CheckBoxWhiteOnTop->isChecked());
  EXPECT_TRUE(board().WhiteOnTop());
  EXPECT_EQ(ui().CheckBoxCoords->isChecked(), coords);
  EXPECT_EQ(board().DisplayCoords() != kalvoran::view::CoordSet{0}, coords);
  EXPECT_EQ(ui().CheckBoxLines->isChecked(), lines);
  EXPECT_EQ(board().BoardLines(), lines);
  EXPECT_TRUE(Item("LetztenZugZeigen1")->isChecked());
  EXPECT_TRUE(Item("BewertungInPartie1")->isChecked());
  // Turned off, the review's marks stay off.
  Item("BewertungInPartie1")->trigger();
  Restart();
  EXPECT_FALSE(Item("BewertungInPartie1")->isChecked());
}

TEST_F(SettingsTest, TheSchoolFileGivesDefaultsThatTheUserMayChange) {
  // A flag may be written as a number too.
  WriteFile(QSettings::SystemScope, "[Spiel]\nStufe=5\n[Ansicht]\nWeissOben=1\nKoordinaten=0\n");
  Create();
  EXPECT_EQ(ui().SpinEdit1->value(), 5);
  EXPECT_EQ(form->Level(), 5);
  EXPECT_TRUE(ui().SpinEdit1->isEnabled());
  EXPECT_TRUE(board().WhiteOnTop());
  EXPECT_FALSE(ui().CheckBoxCoords->isChecked());
  EXPECT_EQ(board().DisplayCoords(), kalvoran::view::CoordSet{0});
  ui().SpinEdit1->setValue(9);
  Restart();
  EXPECT_EQ(ui().SpinEdit1->value(), 9);
}

TEST_F(SettingsTest, ALockedSettingTakesTheSchoolsValueAndIsShownDisabled) {
  WriteFile(QSettings::UserScope, "[Spiel]\nStufe=9\nWeiss=computer\n[Hilfen]\nLetztenZugZeigen=true\n");
  WriteFile(QSettings::SystemScope,
            "[schule]\ngesperrt=Spiel/Stufe, Spiel/Weiss, Hilfen, gegner\n[Spiel]\nStufe=2\n"
            "[Hilfen]\nTipp=false\nAnalyse=false\n");
  Create();
  EXPECT_EQ(ui().SpinEdit1->value(), 2);
  EXPECT_EQ(board().SearchDepth(), 2);
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked()) << "locked without a value: as the window stores it";
  for (QWidget* locked : std::initializer_list<QWidget*>{ui().SpinEdit1, ui().RadioGroup2}) {
    EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(locked->isVisible());
    EXPECT_EQ(locked->toolTip(), "Von der Schule festgelegt");
  }
  // Shown as disabled: its texts are no longer the black of the enabled panel.
  for (const QWidget* text : std::initializer_list<const QWidget*>{ui().RadioGroup2Item0, ui().SpinEdit1})
    EXPECT_NE(text->palette().color(QPalette::Disabled, text->foregroundRole()),
              ui().RadioGroup1Item0->palette().color(QPalette::Active, text->foregroundRole()))
        << text->objectName().toStdString();
  EXPECT_TRUE(ui().RadioGroup1->isEnabled());
  EXPECT_TRUE(ui().ScrollBar1->isEnabled());
  for (const char* item :
       {"LetztenZugZeigen1", "MoeglicheZuegeZeigen1", "BedrohteFigurenZeigen1", "Tipp1", "Analyse1", "Gegner1"}) {
    EXPECT_FALSE(Item(item)->isEnabled()) << item;
    EXPECT_EQ(Item(item)->toolTip(), "Von der Schule festgelegt") << item;
    const auto* menu = qobject_cast<const QMenu*>(Item(item)->parent());
    EXPECT_TRUE(menu != nullptr && menu->toolTipsVisible()) << item << ": its menu shows why";
  }
  EXPECT_FALSE(Item("LetztenZugZeigen1")->isChecked()) << "the school's value, not the user's";
  EXPECT_FALSE(board().ShowLastMove());
  EXPECT_FALSE(form->HintAvailable());

  // A game whose tags name other players and a level leaves the locked ones as they are.
  ASSERT_TRUE(OpenGame("[White \"Computer (Stufe 12)\"]\n[Black \"Computer (Stufe 12)\"]\n\n1. e4 e5 *\n"));
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_FALSE(board().ComputerPlaysWhite());
  EXPECT_TRUE(board().ComputerPlaysBlack());
  EXPECT_EQ(ui().SpinEdit1->value(), 2);
}

TEST_F(SettingsTest, ValuesOutOfRangeAreIgnored) {
  // A bad value is dropped, not moved to the nearest allowed one: level 99 gives the stored 3, not
  // the highest level. Unknown words such as "vielleicht" for a player or "ja" for a switch leave
  // the stored state too.
  WriteFile(QSettings::UserScope, "[Spiel]\nStufe=99\nVerzoegerung=-4\nWeiss=vielleicht\n[Ansicht]\nWeissOben=ja\n");
  Create();
  EXPECT_EQ(ui().SpinEdit1->value(), 3);
  EXPECT_EQ(ui().ScrollBar1->value(), 0);
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_FALSE(ui().CheckBoxWhiteOnTop->isChecked());
}

// The highest and the lowest value of each range are values like any other.
TEST_F(SettingsTest, TheEndsOfEachRangeAreTaken) {
  const struct {
    const char* lines;
    int level, delay;
  } cases[] = {
      {"[Spiel]\nStufe=20\nVerzoegerung=50\n", 20, 50},
      {"[Spiel]\nStufe=1\nVerzoegerung=1\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteFile(QSettings::UserScope, c.lines);
    Restart();
    EXPECT_EQ(ui().SpinEdit1->value(), c.level);
    EXPECT_EQ(form->Level(), c.level);
    EXPECT_EQ(ui().ScrollBar1->value(), c.delay);
    EXPECT_EQ(board().AnimationDelay(), c.delay);
  }
}

// Black's player, the delay, the view and the opponent locked: those controls are disabled, the
// others not (the level among them), and a loaded game's tags leave Black's player as the panel
// shows it. A lock may be written in any case. The aids locked without values are the program's
// defaults: the hint, the analysis and the review allowed.
TEST_F(SettingsTest, TheOtherLocksDisableTheirOwnControls) {
  WriteFile(QSettings::UserScope, "[Spiel]\nWeiss=computer\n[Hilfen]\nTipp=false\n");
  WriteFile(QSettings::SystemScope, "[schule]\ngesperrt=spiel/schwarz, Spiel/Verzoegerung, ANSICHT, Hilfen, gegner\n");
  Create();
  EXPECT_FALSE(Item("Gegner1")->isEnabled());
  for (const char* allowed : {"Tipp1", "Analyse1", "PartieAuswerten1"})
    EXPECT_TRUE(Item(allowed)->isEnabled()) << allowed;
  for (QWidget* locked : std::initializer_list<QWidget*>{ui().RadioGroup1, ui().ScrollBar1, ui().CheckBoxWhiteOnTop,
                                                         ui().CheckBoxCoords, ui().CheckBoxLines})
    EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
  for (QWidget* free : std::initializer_list<QWidget*>{ui().RadioGroup2, ui().SpinEdit1})
    EXPECT_TRUE(free->isEnabled()) << free->objectName().toStdString();
  EXPECT_TRUE(ui().RadioGroup2Item1->isChecked());

  ASSERT_TRUE(OpenGame("[White \"Mensch\"]\n[Black \"Computer (Stufe 4)\"]\n\n1. e4 e5 *\n"));
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  EXPECT_FALSE(board().ComputerPlaysWhite());
  EXPECT_FALSE(board().ComputerPlaysBlack());
}

// The locks as the school's file may write them: a list, one name, or a list in quotes (one text
// with commas).
TEST_F(SettingsTest, LocksAreReadAsAListOneNameOrAQuotedList) {
  const struct {
    const char* lines;
    bool levelLocked, blackLocked;
  } cases[] = {
      {"[schule]\ngesperrt=Spiel/Stufe, Spiel/Schwarz\n", true, true},
      {"[schule]\ngesperrt=Spiel/Schwarz\n", false, true},
      {"[schule]\ngesperrt=\"Spiel/Stufe, Spiel/Schwarz\"\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteFile(QSettings::SystemScope, c.lines);
    Restart();
    EXPECT_EQ(ui().SpinEdit1->isEnabled(), !c.levelLocked);
    EXPECT_EQ(ui().RadioGroup1->isEnabled(), !c.blackLocked);
    EXPECT_TRUE(ui().RadioGroup2->isEnabled());
  }
}

}  // namespace
}  // namespace kalvoran::app::testing

// The window to assistive technology: every control's name and role, the move list's lines read
// as moves, every move and a game's end told on the board, and the menu item that speaks them.
#include <QAccessible>
#include <QMenuBar>
#include <QTest>
#include <cstddef>
#include <vector>

#include "app/AccessibleNames.h"
#include "app/GameEndText.h"
#include "app/MoveSpeech.h"
#include "board/notation/Fen.h"
#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {
using kalvoran::rules::Square;

// Drives the main window through the WindowTest fixture and reads it back through Qt's
// accessibility interfaces, the route a screen reader takes. Tests on the fixture call Create()
// before they use form, board() or ui(); Play then makes the moves, and the list or the board's
// description is compared with the exact German text. Two plain tests need no window: they pass
// values straight to the functions that word a game's end and the reason why speech is
// unavailable.
struct AccessibilityTest : WindowTest {
  // Qt owns the interface returned, so no caller deletes it; it is null for an object that has
  // none.
  static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
  // The board's name stays "Schachbrett"; what changes from move to move is its description.
  QString BoardDescription() const { return Of(&board())->text(QAccessible::Description); }
  // Looked up by object name, so renaming the action makes this null.
  QAction* SpeakItem() const { return form->findChild<QAction*>("ZuegeAnsagen1"); }
};

TEST_F(AccessibilityTest, EveryControlHasAGermanNameAndItsRole) {
  Create();
  struct Case {
    QWidget* control;
    QAccessible::Role role;
    const char* name;
  };
  // The menu bar's empty string is an expectation too: it must have no name of its own.
  const Case cases[] = {
      {form.get(), QAccessible::Window, "Kalvoran - Schach"},
      {ui().ChessBrd1, QAccessible::Table, "Schachbrett"},
      {ui().ButtonBack, QAccessible::Button, "Zurück"},
      {ui().ButtonForward, QAccessible::Button, "Vor"},
      {ui().Buttonnew, QAccessible::Button, "Neu"},
      {ui().ButtonMove, QAccessible::Button, "Start"},
      {ui().Btn_Fertig, QAccessible::Button, "Beenden"},
      {ui().RadioGroup1Item0, QAccessible::RadioButton, "Mensch"},
      {ui().RadioGroup2Item1, QAccessible::RadioButton, "Computer"},
      {ui().RadioGroup1, QAccessible::Grouping, "Spieler schwarze Figuren"},
      {ui().RadioGroup2, QAccessible::Grouping, "Spieler weiße Figuren"},
      {ui().CheckBoxWhiteOnTop, QAccessible::CheckBox, "Weiß oben"},
      {ui().CheckBoxLines, QAccessible::CheckBox, "Raster"},
      {ui().CheckBoxCoords, QAccessible::CheckBox, "Feldbezeichnungen"},
      {ui().ComboBox2, QAccessible::ComboBox, "Engine"},
      {ui().ScrollBar1, QAccessible::ScrollBar, "Verzögerung"},
      {ui().SpinEdit1, QAccessible::SpinBox, "Schwierigkeitsgrad"},
      {ui().ListBox1, QAccessible::List, "Durchgeführte Züge"},
      {ui().bsSkinMainMenuBar1, QAccessible::MenuBar, ""},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* control = Of(c.control);
    // Stops the test here, because the lines below dereference the interface.
    ASSERT_NE(control, nullptr) << c.control->objectName().toStdString();
    EXPECT_EQ(control->role(), c.role) << c.control->objectName().toStdString();
    EXPECT_EQ(control->text(QAccessible::Name).trimmed(), QString::fromUtf8(c.name))
        << c.control->objectName().toStdString();
  }
  // Whatever the keyboard reaches has a name (the parts Qt builds a control of are the control).
  for (QWidget* control : form->findChildren<QWidget*>()) {
    // TabFocus is one bit of the focus policy, so StrongFocus passes the mask and ClickFocus does
    // not. Visibility is asked relative to the form, which leaves out controls hidden inside it
    // without needing the form on screen.
    if ((control->focusPolicy() & Qt::TabFocus) == 0 || !control->isVisibleTo(form.get()) ||
        control->objectName().startsWith("qt_"))
      continue;
    EXPECT_FALSE(Of(control)->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
  }
  QAccessibleInterface* menuBar = Of(ui().bsSkinMainMenuBar1);
  QStringList menu;
  for (int i = 0; i < menuBar->childCount(); ++i) menu << menuBar->child(i)->text(QAccessible::Name);
  // Names come without the mnemonic mark: "Hi&lfen" reads "Hilfen". Comparing whole lists also
  // pins the order and the number of menus.
  EXPECT_EQ(menu, (QStringList{"Beenden", "Partie", "Hilfen", "Hilfe"}));
}

TEST_F(AccessibilityTest, TheMoveListsLinesReadAsMoves) {
  Create();
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  QAccessibleInterface* list = Of(ui().ListBox1);
  // Each half-move has its own line, so one move by either side gives two lines with the same
  // number.
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), QString::fromUtf8("1. Weiß: e2 nach e4"));
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString::fromUtf8("1. Schwarz: e7 nach e5"));
  // The second argument fits a row counted from 0: row 1 is odd, so Black, in move 1 / 2 + 1 = 1.
  // Below, row 22 is even, so White, in move 22 / 2 + 1 = 12.
  EXPECT_EQ(MoveLineName("              ...", 1), QString::fromUtf8("1. Schwarz: kein Zug"));
  EXPECT_EQ(MoveLineName("12. G1-F3", 22), QString::fromUtf8("12. Weiß: g1 nach f3"));
}

TEST_F(AccessibilityTest, EveryMoveAndTheEndOfTheGameAreTold) {
  Create();
  EXPECT_EQ(BoardDescription(), QString::fromUtf8("Weiß am Zug."));
  ASSERT_TRUE(Play(Square::F2, Square::F3));
  EXPECT_EQ(BoardDescription(), QString::fromUtf8("Weiß: Bauer f2 nach f3. Schwarz am Zug."));
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  ASSERT_TRUE(Play(Square::G2, Square::G4));
  ASSERT_TRUE(Play(Square::D8, Square::H4));
  // At the mate the result takes the place of the sentence naming the side to move.
  EXPECT_EQ(
      BoardDescription(),
      QString::fromUtf8("Schwarz: Dame d8 nach h4, Schachmatt. Schach Matt! Schwarz gewinnt. Weiß ist schachmatt."));
  // Stepping back shows another position: the move told no longer belongs to it.
  ui().ButtonBack->click();
  // Three half-moves remain after the step back, so Black is to move again.
  EXPECT_EQ(BoardDescription(), QString::fromUtf8("Schwarz am Zug."));
}

// Who won is told after the reason, for either side; a draw names its first reason only.
TEST(GameEndText, TheAnnouncementNamesTheWinner) {
  using kalvoran::rules::EndReason;
  using kalvoran::rules::GameResult;
  GameResult whiteMates, blackMates, stalemate, bareMate;
  whiteMates.AddMate(true);
  blackMates.AddMate(false);
  // The order of the two calls matters: stalemate is added first, so it is the reason told.
  stalemate.AddDraw(EndReason::Stalemate);
  stalemate.AddDraw(EndReason::InsufficientMaterial);
  // A mate is still told as a win when a draw reason is added after it.
  bareMate.AddMate(true);
  bareMate.AddDraw(EndReason::InsufficientMaterial);
  const std::pair<GameResult, const char*> cases[] = {
      {whiteMates, "Schach Matt! Weiß gewinnt."},
      {blackMates, "Schach Matt! Schwarz gewinnt."},
      {stalemate, "Remis durch Patt."},
      {bareMate, "Schach Matt! Weiß gewinnt."},
      {GameResult{}, ""},
  };
  for (const auto& [result, text] : cases) EXPECT_EQ(GameEndAnnouncement(result), QString::fromUtf8(text)) << text;
}

TEST_F(AccessibilityTest, ALoadedGameTellsItsLastMoveOnly) {
  Create();
  using kalvoran::notation::Move;
  const std::vector<Move> moves = {Move{Square::E2, Square::E4, '\0'}, Move{Square::G8, Square::F6, '\0'},
                                   Move{Square::D2, Square::D4, '\0'}};
  const char* const lastTold[] = {"Weiß: Bauer e2 nach e4. Schwarz am Zug.",
                                  "Schwarz: Springer g8 nach f6. Weiß am Zug.",
                                  "Weiß: Bauer d2 nach d4. Schwarz am Zug."};
  // A game of one move is told as well, and a longer one ends with its last move, not with nothing.
  for (std::size_t length = 1; length <= moves.size(); ++length) {
    // Loads the first length moves onto the same board, so a text left over from the previous
    // round would fail the comparison.
    ASSERT_TRUE(board().LoadGame(kalvoran::notation::StartPosition(),
                                 std::vector<Move>(moves.begin(), moves.begin() + static_cast<long>(length))));
    // Lets queued events run before the description is read.
    QTest::qWait(0);
    EXPECT_EQ(BoardDescription(), QString::fromUtf8(lastTold[length - 1])) << length << " moves";
  }
}

TEST_F(AccessibilityTest, TheSpeakItemIsOffByDefaultAndSaysWhyItCannotSpeak) {
  Create();
  QAction* item = SpeakItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("&Züge ansagen"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  // Depends on the speech support of the machine running the test, so the checks below tie the
  // item to this reason and do not expect a fixed state.
  const QString why = MoveSpeech::UnavailableReason();
  EXPECT_EQ(item->isEnabled(), why.isEmpty());
  // With a reason, the tooltip must be that reason. Without one the right side is false, so the
  // tooltip must differ from the empty string; QAction falls back to its own text there.
  EXPECT_EQ(item->toolTip() == why, !why.isEmpty());
}

TEST(MoveSpeech, SaysWhyNothingCanBeSpoken) {
  struct Case {
    QStringList engines;
    bool speechDispatcher;
    const char* reason;
  };
  // Engines and dispatcher are passed in, so the results do not depend on the machine. Only
  // "speechd" needs the dispatcher: "flite" suffices without it, and with no engine the missing
  // module is reported even though the dispatcher is there.
  const Case cases[] = {
      {{"speechd"}, true, ""},
      {{"flite"}, false, ""},
      {{"speechd", "flite"}, false, ""},
      {{"speechd"}, false, "Keine Sprachausgabe: der Sprachdienst speech-dispatcher ist nicht installiert."},
      {{}, true, "Keine Sprachausgabe: Qt findet kein Sprachmodul (Paket „qt6-speech-speechd-plugin“)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoveSpeech::UnavailableReason(c.engines, c.speechDispatcher), QString::fromUtf8(c.reason))
        << c.engines.join(',').toStdString();
}

}  // namespace
}  // namespace kalvoran::app::testing

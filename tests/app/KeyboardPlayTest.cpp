// Playing with the keyboard in the window: Tab reaches the board, Escape puts a held piece back
// before it closes the window, and the status line follows a typed move.
#include <QLabel>
#include <QTest>

#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

struct KeyboardWindowTest : WindowTest {
  // The window, active, with the board reached from the first control by Tab.
  void CreateWithFocusOnTheBoard() {
    Create();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(ui().Panel1->hasFocus());
    QTest::keyClick(ui().Panel1, Qt::Key_Tab);
    ASSERT_TRUE(board().hasFocus());
  }
  void Key(Qt::Key key) { QTest::keyClick(&board(), key); }
  void Type(const char* text) { QTest::keyClicks(&board(), QString::fromUtf8(text)); }
  QString Status() const { return ui().Label1->text(); }
};

TEST_F(KeyboardWindowTest, EscapePutsAHeldPieceBackAndOtherwiseClosesTheWindow) {
  CreateWithFocusOnTheBoard();
  Key(Qt::Key_Return);  // the rook on a1, where the frame starts
  ASSERT_TRUE(board().KeyboardPieceHeld());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(board().KeyboardPieceHeld());
  EXPECT_TRUE(form->isVisible());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(KeyboardWindowTest, TheStatusLineShowsTheTypedMoveAndWhyItWasNotPlayed) {
  CreateWithFocusOnTheBoard();
  Type("Sf");
  EXPECT_EQ(Status(), "Sf");
  Type("3");
  EXPECT_EQ(Status(), "Sf3");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(ui().ListBox1->count(), 1);
  EXPECT_EQ(board().Game().PieceAt(kalvoran::rules::Square::F3), 'N');
  Type("Ke6");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(), "Zug „Ke6“ ist in dieser Stellung nicht erlaubt.");
  EXPECT_EQ(ui().ListBox1->count(), 1);
  EXPECT_FALSE(board().WhiteToMove());
}

TEST_F(KeyboardWindowTest, GivingUpATypedMoveBringsBackWhatTheStatusLineSaid) {
  CreateWithFocusOnTheBoard();
  for (const char* move : {"e4", "f5", "Dh5"}) {
    Type(move);
    Key(Qt::Key_Return);
  }
  ASSERT_EQ(Status(), "Schach!");
  Type("g6");
  EXPECT_EQ(Status(), "g6");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Status(), "Schach!");
  Type("g6");
  QTest::keyClick(&board(), Qt::Key_Tab);  // leaving the board drops the typed text too
  EXPECT_EQ(Status(), "Schach!");
}

}  // namespace
}  // namespace kalvoran::app::testing

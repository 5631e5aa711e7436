// The move list keeps the newest move in view, and a line picked by the user stays in view;
// only a line chosen moves the game, never the focus arriving.
#include <QApplication>
#include <QTest>
#include <tuple>

#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

Square At(const char* name) { return kalvoran::rules::ParseSquare(std::string(name, 2)); }

bool InViewport(const QListWidget* list, int row) {
  const QRect line = list->visualItemRect(list->item(row));
  return !line.isEmpty() && list->viewport()->rect().contains(line);
}

TEST_F(WindowTest, NewestMoveStaysInViewAndAPickedLineToo) {
  Create();
  QListWidget* list = ui().ListBox1;
  // Thirty half-moves: every pawn one step, then seven of them a second step.
  for (const char* move : {"a2a3", "a7a6", "b2b3", "b7b6", "c2c3", "c7c6", "d2d3", "d7d6", "e2e3", "e7e6",
                           "f2f3", "f7f6", "g2g3", "g7g6", "h2h3", "h7h6", "a3a4", "a6a5", "b3b4", "b6b5",
                           "c3c4", "c6c5", "d3d4", "d6d5", "e3e4", "e6e5", "f3f4", "f6f5", "g3g4", "g6g5"})
    ASSERT_TRUE(Play(At(move), At(move + 2))) << move;
  ASSERT_EQ(list->count(), 30);
  EXPECT_TRUE(InViewport(list, 29));
  EXPECT_FALSE(InViewport(list, 0));
  EXPECT_EQ(list->currentRow(), -1);

  // The user scrolls up and clicks the third line: the game goes there, the line stays in view.
  list->scrollToItem(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_FALSE(board().WhiteToMove());
  EXPECT_TRUE(InViewport(list, 2));
}

// Tab goes round every control of the window once; the focus arriving anywhere, the move list
// included, leaves the game and its list as they were.
TEST_F(WindowTest, TabbingThroughEveryControlLeavesTheGameAlone) {
  Create();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"}) ASSERT_TRUE(Play(At(move), At(move + 2))) << move;
  QListWidget* list = ui().ListBox1;
  const auto shown = [&] {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
    return std::tuple{board().Position(),      board().WhiteToMove(),    board().CurrentMove(),
                      board().RecordEndMove(), board().RecordEndWhite(), lines};
  };
  const auto before = shown();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* const first = QApplication::focusWidget();
  ASSERT_NE(first, nullptr);
  QStringList visited;
  QWidget* now = first;
  do {
    visited << now->objectName();
    EXPECT_EQ(shown(), before) << "focus on " << now->objectName().toStdString();
    QTest::keyClick(now, Qt::Key_Tab);
    now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
  } while (now != first && visited.size() < 50);
  EXPECT_EQ(now, first) << visited.join(" ").toStdString();
  EXPECT_TRUE(visited.contains("ListBox1")) << visited.join(" ").toStdString();
  EXPECT_TRUE(visited.contains("SpinEdit1")) << visited.join(" ").toStdString();
  EXPECT_EQ(shown(), before);

  // A key that moves the selection in the list still goes to that move.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->selectedItems().size(), 1);
  EXPECT_NE(shown(), before);
  EXPECT_EQ(board().CurrentMove(), (list->currentRow() + 1) / 2 + 1);
}

}  // namespace
}  // namespace kalvoran::app::testing

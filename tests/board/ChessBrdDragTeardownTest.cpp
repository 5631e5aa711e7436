// A drag that ends because the window goes away: the piece is put back without OnIllegalMove,
// since no move of the person was refused and the owner may be half destroyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include "board/ChessBrd.h"

namespace {

using kalvoran::rules::Square;

void Send(TChessBrd& board, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, board.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&board, &event);
}

TEST(ChessBrdDragTeardown, DragEndedByTheWindowGoingAwayRaisesNoEvent) {
  for (const bool destroy : {false, true}) {
    auto* window = new QWidget;
    auto* board = new TChessBrd(window);
    window->resize(420, 420);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!board->FirstPaintDone() && waited.elapsed() < 5000) QApplication::processEvents();
    int illegal = 0;
    board->OnIllegalMove = [&](QObject*, Square) { ++illegal; };
    const int half = board->SizeOfSquare() / 2;
    const QPoint e2 = board->SquareTopLeft(Square::E2) + QPoint(half, half);
    Send(*board, QEvent::MouseButtonPress, e2, Qt::LeftButton, Qt::LeftButton);
    const int step = QApplication::startDragDistance() + 2;
    Send(*board, QEvent::MouseMove, e2 + QPoint(step, step), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(board->PieceImages().Dragging());

    if (destroy) {
      delete window;
      EXPECT_EQ(illegal, 0);
      continue;
    }
    window->hide();
    EXPECT_EQ(illegal, 0);
    EXPECT_FALSE(board->PieceImages().Dragging());
    EXPECT_EQ(board->Game().PieceAt(Square::E2), 'P');
    delete window;
  }
}

}  // namespace

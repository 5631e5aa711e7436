// A board whose custom engine plays both sides, in a shown window that is hidden, closed or
// destroyed: no move may start on the way out, and destruction ends within a bound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "board/ChessBrd.h"
#include "platform/thread/Thread.h"
#include "tests/support/Watchdog.h"

namespace {

using kalvoran::rules::Square;
using kalvoran::rules::SquareFromIndex;

// The first legal move in square order: a move source that always has an answer.
void FirstLegalMove(const TChessBrd& board, Square& from, Square& to) {
  for (int f = 1; f <= 64; ++f)
    for (int t = 1; t <= 64; ++t)
      if (board.IsLegalMove(SquareFromIndex(f), SquareFromIndex(t))) {
        from = SquareFromIndex(f);
        to = SquareFromIndex(t);
        return;
      }
}

// A board in a shown window whose custom engine has begun to play both sides.
struct SelfPlayingBoard {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TChessBrd* board = new TChessBrd(window.get());
  int asked = 0;

  SelfPlayingBoard() {
    window->resize(420, 420);
    board->SetCustomEngine(true);
    board->SetComputerPlaysWhite(true);
    board->SetComputerPlaysBlack(true);
    board->OnCalculateMove = [this](QObject*, Square& from, Square& to) {
      ++asked;
      FirstLegalMove(*board, from, to);
    };
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!board->FirstPaintDone() && waited.elapsed() < 5000) QApplication::processEvents();
    EXPECT_TRUE(board->FirstPaintDone());
    // A move with the mouse lifts the halt: from then on every message to the board and every
    // tick of its timer lets the custom engine move.
    EXPECT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
    while (asked < 3 && waited.elapsed() < 10000) QApplication::processEvents();
    EXPECT_GE(asked, 3);
  }
};

TEST(ChessBrdTeardown, NoMoveStartsWhileTheWindowGoesAway) {
  const struct {
    const char* what;
    std::function<void(std::unique_ptr<QWidget>&)> away;
  } cases[] = {
      {"hidden", [](std::unique_ptr<QWidget>& w) { w->hide(); }},
      {"closed", [](std::unique_ptr<QWidget>& w) { w->close(); }},
      {"destroyed while shown", [](std::unique_ptr<QWidget>& w) { w.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SelfPlayingBoard playing;
    const int before = playing.asked;
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), c.what, [&] { c.away(playing.window); });
    EXPECT_EQ(playing.asked, before);
  }
}

TEST(ChessBrdTeardown, AHiddenBoardPlaysNoMoreOnItsTimer) {
  SelfPlayingBoard playing;
  playing.window->hide();
  const int before = playing.asked;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1200) kalvoran::platform::WaitForMessages(50);  // two ticks and more
  EXPECT_EQ(playing.asked, before);
}

}  // namespace

// Shows the board in a plain window and saves what the X server displays, for a person to look
// at. Run under Xvfb through screenshots.sh:
//   board-screenshot OUT.png [--turned] [--no-coords] [--move] [--aids]
//   board-screenshot OUT.png --play SECONDS [--delay MS] [--frame STEP FRAME.png]
// --move plays e2-e4 and e7-e5 after the first paint without letting the toolkit repaint, so the
// picture shows that the board's own drawing reached the screen at once.
// --aids turns every aid of the learner on, plays 1. e4 d5 (the pawn on e4 is threatened), picks
// it up with the keyboard (its targets show, the capture differently, with the focus frame) and
// marks a hint on g1 and f3.
// --play lets a person (or xdotool) play White against the computer for SECONDS: the program
// prints the screen positions of the squares' centres ("e2 X Y", one line each, then "ready"),
// slides the computer's moves with MS milliseconds per pixel, saves the screen at step STEP of
// the first slide as FRAME.png (taken from inside the slide), and the screen at the end as
// OUT.png.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"

namespace {
using kalvoran::rules::Square;
namespace DisplayCoords = kalvoran::view::DisplayCoords;

QPixmap GrabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0); }

void RunFor(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: board-screenshot OUT.png [--turned] [--no-coords] [--move] [--aids]\n"
                 "       board-screenshot OUT.png --play SECONDS [--delay MS] [--frame STEP FRAME.png]\n");
    return 2;
  }
  bool turned = false, coords = true, move = false, aids = false;
  int playSeconds = 0, delay = 10, frameStep = -1;
  const char* framePath = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--turned")) turned = true;
    if (!std::strcmp(argv[i], "--no-coords")) coords = false;
    if (!std::strcmp(argv[i], "--move")) move = true;
    if (!std::strcmp(argv[i], "--aids")) aids = true;
    if (!std::strcmp(argv[i], "--play") && i + 1 < argc) playSeconds = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--delay") && i + 1 < argc) delay = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--frame") && i + 2 < argc) {
      frameStep = std::atoi(argv[++i]);
      framePath = argv[++i];
    }
  }

  QWidget window;
  window.setWindowTitle("Kalvoran - Schach");
  window.resize(400, 400);
  window.setStyleSheet("background: #d4d0c8");
  auto* board = new TChessBrd(&window);
  board->SetLeft(16);
  board->SetTop(16);
  board->SetAnimateMoves(playSeconds > 0);
  board->SetAnimationDelay(delay);
  board->SetWhiteOnTop(turned);
  board->SetDisplayCoords(coords ? DisplayCoords::All : 0);
  window.move(0, 0);
  window.show();
  board->show();

  QElapsedTimer waited;
  waited.start();
  while ((!board->FirstPaintDone() || waited.elapsed() < 300) && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!board->FirstPaintDone()) {
    std::fprintf(stderr, "the board was never painted\n");
    return 1;
  }
  if (move) {
    board->ExecuteMove(Square::E2, Square::E4);
    board->ExecuteMove(Square::E7, Square::E5);
  }
  if (aids) {
    board->SetShowLastMove(true);
    board->SetShowTargets(true);
    board->SetShowThreats(true);
    board->ExecuteMove(Square::E2, Square::E4);
    board->ExecuteMove(Square::D7, Square::D5);
    board->setFocus(Qt::TabFocusReason);
    // From the frame's first square (bottom left on the screen) to e4, and pick it up.
    std::vector<Qt::Key> keys(turned ? 3 : 4, Qt::Key_Right);
    keys.insert(keys.end(), turned ? 4 : 3, Qt::Key_Up);
    keys.push_back(Qt::Key_Return);
    for (const Qt::Key key : keys) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(board, &press);
    }
    board->SetHint(Square::G1, Square::F3);
    RunFor(200);
  }
  if (playSeconds > 0) {
    int step = 0;
    bool frameSaved = false;
    TChessBrdTestSeam::SetSlideStepHook(*board, [&](const kalvoran::view::SlideStep&) {
      // Taken from inside the slide: the X server shows what the board has sent it so far.
      if (framePath != nullptr && !frameSaved && step++ == frameStep) frameSaved = GrabScreen().save(framePath);
    });
    board->OnLegalMove = [](QObject*, Square from, Square to) {
      std::printf("move %s%s\n", kalvoran::rules::SquareName(from).c_str(), kalvoran::rules::SquareName(to).c_str());
      std::fflush(stdout);
    };
    board->SetComputerPlaysBlack(true);
    const int half = board->SizeOfSquare() / 2;
    for (int n = 1; n <= 64; ++n) {
      const Square square = kalvoran::rules::SquareFromIndex(n);
      const QPoint centre = board->mapToGlobal(board->SquareTopLeft(square) + QPoint(half, half));
      std::printf("%s %d %d\n", kalvoran::rules::SquareName(square).c_str(), centre.x(), centre.y());
    }
    std::printf("ready\n");
    std::fflush(stdout);
    RunFor(playSeconds * 1000);
    if (framePath != nullptr && !frameSaved) std::fprintf(stderr, "no slide reached step %d\n", frameStep);
  }
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window.winId());
  board->HaltEngine();
  return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

// Shows the board in a plain window and saves what the X server displays, for a person to look
// at. Run under Xvfb through screenshots.sh:
//   board-screenshot OUT.png [--turned] [--no-coords] [--move]
// --move plays e2-e4 and e7-e5 after the first paint without letting the toolkit repaint, so the
// picture shows that the board's own drawing reached the screen at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "board/ChessBrd.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: board-screenshot OUT.png [--turned] [--no-coords] [--move]\n");
    return 2;
  }
  bool turned = false, coords = true, move = false;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--turned")) turned = true;
    if (!std::strcmp(argv[i], "--no-coords")) coords = false;
    if (!std::strcmp(argv[i], "--move")) move = true;
  }

  QWidget window;
  window.setWindowTitle("Kalvoran - Schach");
  window.resize(400, 400);
  window.setStyleSheet("background: #d4d0c8");
  auto* board = new TChessBrd(&window);
  board->SetLeft(16);
  board->SetTop(16);
  board->SetAnimateMoves(false);
  board->SetWhiteOnTop(turned);
  board->SetDisplayCoords(coords ? DisplayCoords::All : 0);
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
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window.winId());
  board->HaltEngine();
  return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

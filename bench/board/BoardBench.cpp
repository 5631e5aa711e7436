// Drawing cost of the board: the full redraw and the repaint of one square, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "board/ChessBrd.h"

namespace {
using kalvoran::rules::Square;
namespace DisplayCoords = kalvoran::view::DisplayCoords;

struct BoardWindow {
  QWidget window;
  // Takes the address of window, so window must be declared first; as its child, the board is
  // freed with it.
  TChessBrd* board = new TChessBrd(&window);
  BoardWindow() {
    window.resize(400, 400);
    board->SetDisplayCoords(DisplayCoords::All);
    window.show();
    // Lets the first paint happen here, because it also builds the piece images and starts the
    // engine, work that would otherwise land in the timed loop.
    QApplication::processEvents();
  }
};

void BM_Paint(benchmark::State& state) {
  BoardWindow w;
  for (auto _ : state) w.board->Paint();
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMicrosecond);

void BM_RepaintSquare(benchmark::State& state) {
  BoardWindow w;
  int square = 1;
  for (auto _ : state) {
    w.board->RepaintSquare(static_cast<Square>(square));
    // Steps through 1 to 64 and round again: 63 gives 64, 64 gives 1, and 0 never comes up.
    square = square % 64 + 1;
  }
}
BENCHMARK(BM_RepaintSquare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// What the program costs while nothing happens, and its peak memory: the process's CPU time
// over a few seconds with a person to move, with the computer mated, and after a
// computer-against-computer game ended by repetition; then the peak resident size.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "board/ChessBrd.h"
#include "platform/thread/Thread.h"

namespace {
using kalvoran::rules::Square;

// User plus system time of the whole process, all threads included, so work off the main thread
// counts too; 1 s and 250000 µs give 1250 ms.
double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

void RunEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) kalvoran::platform::WaitForMessages(50);
}

// Tests the condition before each wait, so one that already holds returns at once; the last call
// also catches a change made during the final wait.
bool RunEventsUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) kalvoran::platform::WaitForMessages(20);
  return done();
}

void Measure(const char* situation, int ms) {
  const double before = CpuMilliseconds();
  RunEventsFor(ms);
  std::printf("idle cpu, %-34s %7.1f ms of CPU in %d ms\n", situation, CpuMilliseconds() - before, ms);
}

// Each PlayHumanMove halts the engine, executes the move and starts the engine again, so a side
// set to the computer may answer.
void Play(TChessBrd& board, std::initializer_list<std::pair<Square, Square>> moves) {
  for (auto [from, to] : moves) board.PlayHumanMove(from, to);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int ms = 3000;
  {
    QWidget window;
    auto* board = new TChessBrd(&window);
    window.resize(400, 400);
    window.show();
    board->SetComputerPlaysBlack(true);
    RunEventsFor(200);
    Measure("person to move:", ms);

    Play(*board, {{Square::F2, Square::F3}});
    // After f3 it is Black's turn, so White to move again means the computer has replied; the wait
    // gives up after 10 s.
    RunEventsUntil([&] { return board->WhiteToMove(); }, 10000);
    board->SetComputerPlaysBlack(false);
    board->NewGame();
    // 1. f3 e5 2. g4 Qh4 mates White; both sides are played by hand here, so no engine reply can
    // disturb the sequence.
    Play(*board,
         {{Square::F2, Square::F3}, {Square::E7, Square::E5}, {Square::G2, Square::G4}, {Square::D8, Square::H4}});
    board->SetComputerPlaysWhite(true);  // the computer is mated
    RunEventsFor(200);
    Measure("computer mated:", ms);

    board->SetComputerPlaysWhite(false);
    board->NewGame();
    bool repeated = false;
    board->OnThreefoldPosition = [&](QObject*) { repeated = true; };
    // Both knights go out and back twice: the start position stands at the beginning, after
    // half-move 4 and after half-move 8, which makes three times.
    Play(*board, {{Square::G1, Square::F3},
                  {Square::G8, Square::F6},
                  {Square::F3, Square::G1},
                  {Square::F6, Square::G8},
                  {Square::G1, Square::F3},
                  {Square::G8, Square::F6},
                  {Square::F3, Square::G1},
                  {Square::F6, Square::G8}});
    // The computers take over only now, as an engine reply between the scripted moves would break
    // the repetition.
    board->SetComputerPlaysWhite(true);
    board->SetComputerPlaysBlack(true);
    RunEventsFor(200);
    Measure(repeated ? "after a repetition, both computers:" : "(no repetition reached)", ms);

    // A short computer-against-computer game for the memory figure.
    board->NewGame();
    board->SetSearchDepth(4);
    board->StartEngine();
    RunEventsUntil([&] { return board->CurrentMove() > 20; }, 60000);
    board->HaltEngine();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, so 204800 prints as 200.0 MiB.
  std::printf("peak resident memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
  return 0;
}

// soak-games GAMES [MAX_HALF_MOVES]: plays computer-against-computer games on the board
// component with its engine thread (offscreen, no animation), each until mate, a draw or the
// half-move limit, varying the depth of each side (1…3) and the start position. Prints one
// summary line; exits non-zero when a game stops making progress or ends unfinished (neither
// mate nor a draw within the half-move limit).
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/ChessBrd.h"
#include "board/notation/Fen.h"
#include "platform/thread/Thread.h"

namespace {
using kalvoran::rules::Square;

const char* const kStartPositions[] = {
    "startpos",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "r3k2r/pp1n1ppp/2p1pn2/q7/1bPP4/2N1PN2/PP1B1PPP/R2QKB1R w KQkq -",
    "8/5pk1/6p1/8/3P4/6P1/5PK1/8 w - -",
    "4k3/8/8/8/8/8/PPPP4/4K3 w - -",
    "r4rk1/1pp2ppp/p1n5/4p3/4P1n1/2N2N2/PPP2PPP/R4RK1 b - -",
};

struct Tally {
  int games = 0, halfMoves = 0, mates = 0, stalemates = 0, material = 0, repetitions = 0, unfinished = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int games = argc > 1 ? std::atoi(argv[1]) : 100;
  const int maxHalfMoves = argc > 2 ? std::atoi(argv[2]) : 400;

  QWidget window;
  auto* board = new TChessBrd(&window);
  window.resize(400, 400);
  board->SetAnimateMoves(false);
  window.show();

  Tally tally;
  int halfMoves = 0;
  bool ended = false;
  int depth[2] = {1, 1};  // white, black
  board->OnLegalMove = [&](QObject*, Square, Square) {
    ++halfMoves;
    board->SetSearchDepth(depth[board->WhiteToMove() ? 0 : 1]);
  };
  board->OnMate = [&](QObject*, Square, Square) { ++tally.mates, ended = true; };
  board->OnStaleMate = [&](QObject*, Square, Square) { ++tally.stalemates; };
  board->OnNoMatingMaterial = [&](QObject*) { ++tally.material; };
  board->OnThreefoldPosition = [&](QObject*) { ++tally.repetitions; };
  board->OnDraw = [&](QObject*) { ended = true; };

  QElapsedTimer wall;
  wall.start();
  const int positions = static_cast<int>(std::size(kStartPositions));
  for (int game = 0; game < games; ++game) {
    std::string error;
    const auto fen = kalvoran::notation::ParseFen(kStartPositions[game % positions], error);
    depth[0] = 1 + (game / positions) % 3;
    depth[1] = 1 + (game / positions / 3) % 3;

    board->SetComputerPlaysWhite(false);
    board->SetComputerPlaysBlack(false);
    board->NewGame();
    board->SetPosition(QString::fromStdString(fen->placement));
    board->SetWhiteToMove(fen->whiteToMove);
    board->SetCastlingAllowed(fen->castling);
    board->SetSearchDepth(depth[fen->whiteToMove ? 0 : 1]);
    halfMoves = 0;
    ended = false;

    board->SetComputerPlaysWhite(true);
    board->SetComputerPlaysBlack(true);
    int lastProgress = 0;
    QElapsedTimer idle;
    idle.start();
    while (!ended && halfMoves < maxHalfMoves) {
      kalvoran::platform::WaitForMessages(20);
      if (halfMoves != lastProgress) {
        lastProgress = halfMoves;
        idle.restart();
      } else if (idle.elapsed() > 60000) {
        std::fprintf(stderr, "game %d: no move for 60 s after %d half-moves\n", game + 1, halfMoves);
        return 1;
      }
    }
    board->HaltEngine();
    ++tally.games;
    tally.halfMoves += halfMoves;
    if (!ended) ++tally.unfinished;
  }
  board->SetComputerPlaysWhite(false);
  board->SetComputerPlaysBlack(false);
  std::printf(
      "soak: %d games, %d half-moves, %d mates, draws: %d stalemate %d material %d repetition, "
      "%d unfinished, %.1f s\n",
      tally.games, tally.halfMoves, tally.mates, tally.stalemates, tally.material, tally.repetitions, tally.unfinished,
      wall.elapsed() / 1000.0);
  if (tally.unfinished > 0) {
    std::fprintf(stderr, "%d of %d games unfinished after %d half-moves\n", tally.unfinished, tally.games,
                 maxHalfMoves);
    return 1;
  }
  return 0;
}

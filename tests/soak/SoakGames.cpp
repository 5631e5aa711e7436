// soak-games GAMES [MAX_HALF_MOVES] [SEED]: plays computer-against-computer games on the board
// component with its engine thread (offscreen, no animation), each until mate, a draw or the
// half-move limit. Every game is drawn from the seeded generator: a start position, a depth of
// 1…4 for each side, and 2…10 random legal plies before the engine takes over; a given seed
// plays the same games again. Prints the seed, then one summary line that also counts the
// distinct games (by their move sequence) among those the engine played on. Every game is
// written as PGN and read back, and must come back whole. Exits non-zero when a game stops
// making progress, does not come back, ends unfinished (neither mate nor a draw within the
// half-move limit), or fewer than 95 % of the games the engine played on are distinct.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <variant>
#include <vector>

#include "board/ChessBrd.h"
#include "board/notation/Fen.h"
#include "board/notation/Pgn.h"
#include "platform/thread/Thread.h"
#include "tests/soak/SoakSupport.h"

namespace {

struct Tally {
  int games = 0, halfMoves = 0, mates = 0, stalemates = 0, material = 0, repetitions = 0, unfinished = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace kalvoran::soak;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int games = argc > 1 ? std::atoi(argv[1]) : 100;
  const int maxHalfMoves = argc > 2 ? std::atoi(argv[2]) : 400;
  const std::uint64_t seed = SeedFromArguments(argc, argv, 3);
  std::printf("soak: seed %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  SoakRandom random(seed);

  BoardWindow host;
  TChessBrd* board = host.board;
  board->SetAnimateMoves(false);

  Tally tally;
  std::vector<Move> moves;
  bool ended = false;
  int depth[2] = {1, 1};  // white, black
  board->OnLegalMove = [&](QObject*, Square from, Square to) {
    moves.emplace_back(from, to);
    board->SetSearchDepth(depth[board->WhiteToMove() ? 0 : 1]);
  };
  board->OnPromotion = [&](QObject*, Square, Square, char& piece) { piece = "qrbn"[random.Between(0, 3)]; };
  board->OnMate = [&](QObject*, Square, Square) { ++tally.mates, ended = true; };
  board->OnStaleMate = [&](QObject*, Square, Square) { ++tally.stalemates; };
  board->OnNoMatingMaterial = [&](QObject*) { ++tally.material; };
  board->OnThreefoldPosition = [&](QObject*) { ++tally.repetitions; };
  board->OnDraw = [&](QObject*) { ended = true; };

  std::unordered_set<std::uint64_t> distinct;
  int playedOnByEngine = 0;
  QElapsedTimer wall;
  wall.start();
  const std::vector<std::string>& positions = StartPositions();
  for (int game = 0; game < games; ++game) {
    const int position = random.Between(0, static_cast<int>(positions.size()) - 1);
    depth[0] = random.Between(1, 4);
    depth[1] = random.Between(1, 4);
    moves.clear();
    ended = false;

    board->SetComputerPlaysWhite(false);
    board->SetComputerPlaysBlack(false);
    SetUpPosition(*board, positions[static_cast<std::size_t>(position)]);
    // The opening: random legal plies, played while no computer player is set.
    for (int plies = random.Between(2, 10); plies > 0 && !ended; --plies) {
      const std::vector<Move> legal = LegalMoves(*board);
      if (legal.empty()) break;
      const Move& move = random.Pick(legal);
      board->ExecuteMove(move.first, move.second);
    }
    // A game the random plies already ended (a forced capture into a bare king, say) repeats by
    // chance, not because the generator stopped exploring: only games the engine plays on count
    // towards the distinct ones.
    const bool playedOn = !ended;
    board->SetSearchDepth(depth[board->WhiteToMove() ? 0 : 1]);

    board->SetComputerPlaysWhite(true);
    board->SetComputerPlaysBlack(true);
    // A lost question leaves the engine idle with no move to come. Only that time counts: a
    // search in a position full of captures may think for a minute in a sanitizer build.
    int lastProgress = static_cast<int>(moves.size());
    qint64 idleMs = 0;
    QElapsedTimer poll;
    poll.start();
    while (!ended && static_cast<int>(moves.size()) < maxHalfMoves) {
      kalvoran::platform::WaitForMessages(20);
      const qint64 waited = poll.restart();
      if (static_cast<int>(moves.size()) != lastProgress) {
        lastProgress = static_cast<int>(moves.size());
        idleMs = 0;
      } else if (!board->Thinking() && (idleMs += waited) > 60000) {
        std::fprintf(stderr, "soak: seed %llu, game %d: no move and no search for 60 s after %zu half-moves, at %s\n",
                     static_cast<unsigned long long>(seed), game + 1, moves.size(),
                     kalvoran::notation::WriteFen(board->Game()).c_str());
        std::_Exit(1);  // at once: the engine thread may still be at work on the window
      }
    }
    board->HaltEngine();
    // Every game goes out as PGN and comes back whole: the same record, the same position.
    const std::vector<kalvoran::notation::PgnEntry> read =
        kalvoran::notation::ReadPgn(kalvoran::notation::WritePgn(board->Game(), {}));
    const auto* back = read.size() == 1 ? std::get_if<kalvoran::notation::PgnGame>(&read.front()) : nullptr;
    const kalvoran::rules::ChessGame replayed =
        back ? kalvoran::notation::ReplayGame(*back) : kalvoran::rules::ChessGame();
    if (back == nullptr || replayed.Position() != board->Game().Position() ||
        replayed.RecordEndMove() != board->RecordEndMove() || replayed.RecordEndWhite() != board->RecordEndWhite()) {
      std::fprintf(stderr, "soak: seed %llu, game %d: the game does not come back whole through PGN\n",
                   static_cast<unsigned long long>(seed), game + 1);
      std::_Exit(1);
    }
    ++tally.games;
    tally.halfMoves += static_cast<int>(moves.size());
    if (!ended) ++tally.unfinished;
    std::vector<Move> signature{{static_cast<Square>(position), Square::None}};
    signature.insert(signature.end(), moves.begin(), moves.end());
    if (playedOn) {
      ++playedOnByEngine;
      distinct.insert(HashMoves(signature));
    }
  }
  board->SetComputerPlaysWhite(false);
  board->SetComputerPlaysBlack(false);
  std::printf(
      "soak: %d games, %zu of %d played on distinct, %d half-moves, %d mates, "
      "draws: %d stalemate %d material %d repetition, %d unfinished, %.1f s\n",
      tally.games, distinct.size(), playedOnByEngine, tally.halfMoves, tally.mates, tally.stalemates, tally.material,
      tally.repetitions, tally.unfinished, wall.elapsed() / 1000.0);
  delete host.window;
  if (tally.unfinished > 0) {
    std::fprintf(stderr, "soak: seed %llu: %d of %d games unfinished after %d half-moves\n",
                 static_cast<unsigned long long>(seed), tally.unfinished, tally.games, maxHalfMoves);
    return 1;
  }
  // The generator must keep the games apart: repeats beyond a few mean it no longer explores.
  if (distinct.size() * 100 < static_cast<std::size_t>(playedOnByEngine) * 95) {
    std::fprintf(stderr, "soak: seed %llu: only %zu of %d games played on are distinct\n",
                 static_cast<unsigned long long>(seed), distinct.size(), playedOnByEngine);
    return 1;
  }
  return 0;
}

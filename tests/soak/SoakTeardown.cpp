// soak-teardown RUNS [SEED]: destroys the board together with its window at seeded random
// moments while its engine thread plays: during a search, during a slide, inside a mate
// handler, during a drag. The slide and a mate handler keep the user-interface thread busy (a
// mate handler as long as its message box shows), so a close asked for there takes effect
// when control is back in the event loop, while the engine thread is still inside its report:
// the run asks for it from in there and destroys the window at that point. After each teardown
// no event may be raised. Run under AddressSanitizer and ThreadSanitizer to find leaks and
// races; exits 1 when a moment is never reached or an event comes after teardown.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"
#include "platform/thread/Thread.h"
#include "tests/soak/SoakSupport.h"

namespace {

using namespace kalvoran::soak;

enum class Moment { Search, Slide, MateHandler, Drag, Count };
const char* const kMomentNames[] = {"during a search", "during a slide", "in a mate handler", "during a drag"};

// Mate in one for the side to move.
const char* const kMateInOne[] = {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", "r5k1/8/8/8/8/8/5PPP/6K1 b - -",
                                  "k7/8/1K6/8/8/8/8/7Q w - -", "7k/8/8/8/8/8/5PPP/r5K1 b - -"};

constexpr qint64 kMomentBoundMs = 30000;

// Outlives the board: what its handlers saw.
struct Probe {
  bool tornDown = false;
  bool teardownAsked = false;
  bool gameEnded = false;  // the engine idles then
  std::string eventsAfterTeardown;
  void Event(const char* name) {
    if (tornDown) eventsAfterTeardown += std::string(eventsAfterTeardown.empty() ? "" : ", ") + name;
  }
};

class Teardown {
 public:
  explicit Teardown(std::uint64_t seed) : seed_(seed), random_(seed) {}

  int Run(int runs) {
    QElapsedTimer wall;
    wall.start();
    int reached[static_cast<int>(Moment::Count)] = {};
    for (run_ = 1; run_ <= runs; ++run_) {
      const auto moment = static_cast<Moment>(random_.Between(0, static_cast<int>(Moment::Count) - 1));
      RunOnce(moment);
      ++reached[static_cast<int>(moment)];
    }
    std::printf("soak-teardown: %d runs: %d %s, %d %s, %d %s, %d %s; no event after teardown, %.1f s\n", runs,
                reached[0], kMomentNames[0], reached[1], kMomentNames[1], reached[2], kMomentNames[2], reached[3],
                kMomentNames[3], wall.elapsed() / 1000.0);
    return 0;
  }

 private:
  // A shallow search, or one in a simple endgame, is over in microseconds: the event loop
  // around it rarely sees it running. A search to be caught starts from an opening or a middle
  // game and goes deep enough to last milliseconds.
  static const std::vector<std::string>& Starts(Moment moment) {
    return moment == Moment::Search ? OpeningPositions() : StartPositions();
  }

  void RunOnce(Moment moment) {
    auto probe = std::make_shared<Probe>();
    BoardWindow host;
    TChessBrd& board = *host.board;
    Wire(board, probe);
    board.SetAnimateMoves(moment == Moment::Slide || random_.Chance(30));
    board.SetAnimationDelay(random_.Between(0, 3));
    if (moment == Moment::MateHandler) {
      SetUpPosition(board, kMateInOne[random_.Between(0, static_cast<int>(std::size(kMateInOne)) - 1)]);
      board.SetSearchDepth(random_.Between(1, 3));
    } else {
      SetUpPosition(board, random_.Pick(Starts(moment)));
      board.SetSearchDepth(moment == Moment::Search ? random_.Between(6, 7) : random_.Between(1, 4));
    }

    switch (moment) {
      case Moment::Search: break;
      case Moment::Slide: {
        const int step = random_.Between(1, 40);
        TChessBrdTestSeam::SetSlideStepHook(board, [probe, step, count = 0](const kalvoran::view::SlideStep&) mutable {
          if (++count == step) probe->teardownAsked = true;
        });
        break;
      }
      case Moment::MateHandler: {
        const int modalMs = random_.Between(0, 5);
        board.OnMate = [probe, modalMs](QObject*, Square, Square) {
          probe->Event("OnMate");
          // The message box: the window handles messages until it is closed.
          QElapsedTimer shown;
          shown.start();
          while (shown.elapsed() < modalMs) kalvoran::platform::WaitForMessages(1);
          probe->teardownAsked = true;
        };
        break;
      }
      case Moment::Drag: break;
      case Moment::Count: break;
    }
    const int delayMs = random_.Between(0, 300);
    const int dragChoice = random_.Between(0, 1 << 20);
    const bool keepDragging = random_.Chance(50);
    board.SetComputerPlaysWhite(true);
    board.SetComputerPlaysBlack(true);

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < delayMs) kalvoran::platform::WaitForMessages(1);
    waited.restart();
    auto reached = [&] {
      switch (moment) {
        case Moment::Search: return board.Thinking();
        case Moment::Slide:
        case Moment::MateHandler: return probe->teardownAsked;
        case Moment::Drag: return true;
        case Moment::Count: break;
      }
      return true;
    };
    while (!reached()) {
      if (waited.elapsed() > kMomentBoundMs) Fail(std::string("never came ") + kMomentNames[static_cast<int>(moment)]);
      if (probe->gameEnded && moment != Moment::MateHandler) {
        // A game over leaves the engine idle: the next one begins.
        probe->gameEnded = false;
        SetUpPosition(board, random_.Pick(Starts(moment)));
        board.StartEngine();
      }
      kalvoran::platform::WaitForMessages(1);
    }
    if (moment == Moment::Drag) {
      // Any piece, whoever is to move and whether the engine thinks or not.
      std::vector<Square> pieces;
      for (int square = 1; square <= 64; ++square)
        if (board.Game().PieceAt(static_cast<Square>(square)) != ' ') pieces.push_back(static_cast<Square>(square));
      const Square from = pieces[static_cast<std::size_t>(dragChoice) % pieces.size()];
      StartDrag(board, from);
      if (!board.PieceImages().Dragging()) Fail("the drag of " + kalvoran::rules::SquareName(from) + " never started");
      // Now and then the engine's move arrives while the piece floats.
      if (keepDragging) kalvoran::platform::WaitForMessages(random_.Between(0, 20));
    }

    probe->tornDown = true;
    delete host.window;
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 20) kalvoran::platform::WaitForMessages(5);
    if (!probe->eventsAfterTeardown.empty())
      Fail(probe->eventsAfterTeardown + " raised by the teardown " + kMomentNames[static_cast<int>(moment)]);
  }

  static void Wire(TChessBrd& board, const std::shared_ptr<Probe>& probe) {
    board.OnLegalMove = [probe](QObject*, Square, Square) { probe->Event("OnLegalMove"); };
    board.OnCapture = [probe](QObject*, Square, Square, char) { probe->Event("OnCapture"); };
    board.OnCastle = [probe](QObject*, Square, Square) { probe->Event("OnCastle"); };
    board.OnCheck = [probe](QObject*, Square, Square) { probe->Event("OnCheck"); };
    board.OnDraw = [probe](QObject*) {
      probe->Event("OnDraw");
      probe->gameEnded = true;
    };
    board.OnIllegalMove = [probe](QObject*, Square) { probe->Event("OnIllegalMove"); };
    board.OnMate = [probe](QObject*, Square, Square) {
      probe->Event("OnMate");
      probe->gameEnded = true;
    };
    board.OnNoMatingMaterial = [probe](QObject*) { probe->Event("OnNoMatingMaterial"); };
    board.OnPaint = [probe](QObject*) { probe->Event("OnPaint"); };
    board.OnPromotion = [probe](QObject*, Square, Square, char&) { probe->Event("OnPromotion"); };
    board.OnStaleMate = [probe](QObject*, Square, Square) { probe->Event("OnStaleMate"); };
    board.OnThreefoldPosition = [probe](QObject*) { probe->Event("OnThreefoldPosition"); };
  }

  [[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "soak-teardown: seed %llu, run %d: %s\n", static_cast<unsigned long long>(seed_), run_,
                 what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  const std::uint64_t seed_;
  SoakRandom random_;
  int run_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::uint64_t seed = SeedFromArguments(argc, argv, 2);
  std::printf("soak-teardown: seed %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  return Teardown(seed).Run(runs);
}

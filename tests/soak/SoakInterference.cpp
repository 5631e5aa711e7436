// soak-interfere ACTIONS [SEED]: the board plays with its engine thread while a user interferes
// at seeded random moments, with what the window's controls do: Stop and Start, a player
// switched between person and computer, back, forward and jump in the record (often while the
// engine thinks), a new game (during a search, or posted from inside a slide, as a click waits
// for the slide to end), the depth, the board turned, the animation with a delay of 0…3 ms, a
// person's legal move dragged with the mouse, and a refused drag.
//
// After every action it checks: the board shows the replay of its record up to the current
// entry; the computer moved only for its own sides; no engine move arrived while the engine was
// halted; every halt returned within a bound with the engine thread suspended; after teardown
// no event is raised. A broken invariant prints the seed and the action number and exits 1.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"
#include "platform/thread/Thread.h"
#include "tests/soak/SoakSupport.h"

namespace {

using namespace kalvoran::soak;

// A halt must have suspended the engine thread within this time: one quiescence search and a
// cycle end, with ample room for a sanitizer build on a busy machine.
constexpr qint64 kHaltBoundMs = 10000;

enum class Action {
  Stop,
  Start,
  SwitchWhite,
  SwitchBlack,
  Back,
  Forward,
  Jump,
  NewGame,
  NewGameInSlide,
  Depth,
  Turn,
  Animation,
  PersonMove,
  RefusedMove,
  Count
};

const char* const kActionNames[] = {"stop",    "start",     "switch-white", "switch-black",      "back",
                                    "forward", "jump",      "new-game",     "new-game-in-slide", "depth",
                                    "turn",    "animation", "person-move",  "refused-move"};
static_assert(std::size(kActionNames) == static_cast<std::size_t>(Action::Count));

class Interference {
 public:
  Interference(std::uint64_t seed) : seed_(seed), random_(seed) {
    board_ = host_.board;
    board_->SetAnimateMoves(false);
    board_->OnLegalMove = [this](QObject*, Square from, Square to) { MoveExecuted(from, to); };
    board_->OnIllegalMove = [this](QObject*, Square) { Event(), ++illegalEvents_; };
    board_->OnPromotion = [this](QObject*, Square, Square, char& piece) {
      Event();
      piece = "qrbn"[random_.Between(0, 3)];
    };
    board_->OnMate = [this](QObject*, Square, Square) { Event(), ++gameEnds_; };
    board_->OnDraw = [this](QObject*) { Event(), ++gameEnds_; };
    board_->OnPaint = [this](QObject*) { Event(); };
    TChessBrdTestSeam::SetSlideStepHook(*board_, [this](const kalvoran::view::SlideStep&) { SlideStep(); });
    board_->SetComputerPlaysWhite(true);
    board_->SetComputerPlaysBlack(true);
  }

  // Runs the actions; returns the process status.
  int Run(int actions) {
    QElapsedTimer wall;
    wall.start();
    for (action_ = 1; action_ <= actions; ++action_) {
      Wait(random_.Between(0, 40));
      const auto kind = static_cast<Action>(random_.Between(0, static_cast<int>(Action::Count) - 1));
      Perform(kind);
      Check(kActionNames[static_cast<int>(kind)]);
    }
    TearDown();
    std::printf(
        "soak-interfere: %d actions, %d engine moves, %d person moves, %d refused drags, %d new games in a slide, "
        "%d game ends, longest halt %lld ms, every invariant held, %.1f s\n",
        actions, engineMoves_, personMoves_, refusedDrags_, postedNewGames_, gameEnds_,
        static_cast<long long>(longestHaltMs_), wall.elapsed() / 1000.0);
    return 0;
  }

 private:
  // --- the user's actions ----------------------------------------------------------------
  void Perform(Action kind) {
    switch (kind) {
      case Action::Stop: Halting([&] { board_->HaltEngine(); }); break;
      case Action::Start:
        board_->StartEngine();
        halted_ = false;
        break;
      case Action::SwitchWhite:
        Timed([&] { board_->SetComputerPlaysWhite(!board_->ComputerPlaysWhite()); });
        halted_ = false;
        break;
      case Action::SwitchBlack:
        Timed([&] { board_->SetComputerPlaysBlack(!board_->ComputerPlaysBlack()); });
        halted_ = false;
        break;
      case Action::Back:
        MaybeWhileThinking();
        Halting([&] { board_->StepBack(); });
        break;
      case Action::Forward:
        MaybeWhileThinking();
        Halting([&] { board_->StepForward(); });
        break;
      case Action::Jump: {
        const int move = random_.Between(1, board_->Game().RecordEndMove());
        const bool white = random_.Chance(50);
        MaybeWhileThinking();
        Halting([&] { board_->GoToMove(move, white); });
        break;
      }
      case Action::NewGame: {
        const bool setUp = random_.Chance(50);
        const std::string& fen = random_.Pick(StartPositions());
        MaybeWhileThinking();
        Halting([&] { setUp ? SetUpPosition(*board_, fen) : board_->NewGame(); });
        break;
      }
      case Action::NewGameInSlide: newGameInSlide_ = true; break;
      case Action::Depth: board_->SetSearchDepth(random_.Between(1, 4)); break;
      case Action::Turn: board_->SetWhiteOnTop(!board_->WhiteOnTop()); break;
      case Action::Animation: {
        const bool on = random_.Chance(50);
        board_->SetAnimateMoves(on);
        board_->SetAnimationDelay(random_.Between(0, 3));
        break;
      }
      case Action::PersonMove: PersonMove(); break;
      case Action::RefusedMove: RefusedMove(); break;
      case Action::Count: break;
    }
  }

  // A legal move for a side the person plays, dragged and dropped like a person does.
  void PersonMove() {
    const int choice = random_.Between(0, 1 << 20);
    kalvoran::platform::ProcessMessages();  // a click still queued comes first
    if (ComputerPlays(board_->WhiteToMove())) return;
    const std::vector<Move> legal = LegalMoves(*board_);
    if (legal.empty()) return;
    const Move move = legal[static_cast<std::size_t>(choice) % legal.size()];
    expectedPersonMove_ = move;
    personMovePlayed_ = false;
    const int newGamesBefore = postedNewGames_;
    DragPiece(*board_, move.first, move.second);
    expectedPersonMove_.reset();
    if (personMovePlayed_) {
      halted_ = false;  // the drop started the engine again
      ++personMoves_;
    } else if (postedNewGames_ == newGamesBefore) {
      Fail("the drop of the legal move " + Name(move) + " for the person's side was not played");
    }
  }

  // A drag of one of the person's pieces to a square the rules refuse: the piece goes back and
  // OnIllegalMove is raised; nothing else changes.
  void RefusedMove() {
    const int choice = random_.Between(0, 1 << 20);
    kalvoran::platform::ProcessMessages();
    if (ComputerPlays(board_->WhiteToMove())) return;
    std::vector<Move> refused;
    for (int from = 1; from <= 64; ++from) {
      const char piece = board_->Game().PieceAt(static_cast<Square>(from));
      if (piece == ' ' || (piece >= 'A' && piece <= 'Z') != board_->WhiteToMove()) continue;
      for (int to = 1; to <= 64; ++to)
        if (to != from && !board_->IsLegalMove(static_cast<Square>(from), static_cast<Square>(to)))
          refused.emplace_back(static_cast<Square>(from), static_cast<Square>(to));
    }
    if (refused.empty()) return;
    const Move move = refused[static_cast<std::size_t>(choice) % refused.size()];
    const QString before = board_->Position();
    const int illegalBefore = illegalEvents_;
    const int movesBefore = engineMoves_ + personMoves_;
    const int newGamesBefore = postedNewGames_;
    DragPiece(*board_, move.first, move.second);
    if (postedNewGames_ != newGamesBefore) return;  // the game changed under the drag
    if (board_->Position() != before || engineMoves_ + personMoves_ != movesBefore)
      Fail("the refused drag " + Name(move) + " changed the game");
    if (illegalEvents_ != illegalBefore + 1) Fail("the refused drag " + Name(move) + " raised no single OnIllegalMove");
    ++refusedDrags_;
  }

  // Navigation and new games happen as often during a search as between searches.
  void MaybeWhileThinking() {
    if (!random_.Chance(50)) return;
    QElapsedTimer waited;
    waited.start();
    while (!board_->Thinking() && waited.elapsed() < 300) kalvoran::platform::WaitForMessages(5);
  }

  // --- what the board does meanwhile -------------------------------------------------------
  void MoveExecuted(Square from, Square to) {
    Event();
    const bool moverWhite = !board_->WhiteToMove();
    if (expectedPersonMove_ && *expectedPersonMove_ == Move{from, to}) {
      personMovePlayed_ = true;
      return;
    }
    ++engineMoves_;
    if (halted_) Fail("the engine moved " + Name({from, to}) + " while it was halted");
    if (!ComputerPlays(moverWhite))
      Fail(std::string("the computer moved ") + Name({from, to}) + " for " + (moverWhite ? "White" : "Black") +
           ", a side the person plays");
  }

  void SlideStep() {
    if (!newGameInSlide_) return;
    newGameInSlide_ = false;
    // The slide keeps the user-interface thread to itself; the click waits in the queue.
    QTimer::singleShot(0, board_, [this] {
      Halting([&] { board_->NewGame(); });
      ++postedNewGames_;
      Check("new-game-in-slide (run)");
    });
  }

  void Event() {
    if (tornDown_) Fail("an event was raised after teardown");
  }

  // --- checks ----------------------------------------------------------------------------
  bool ComputerPlays(bool white) const { return white ? board_->ComputerPlaysWhite() : board_->ComputerPlaysBlack(); }

  void Timed(const std::function<void()>& call) {
    QElapsedTimer timer;
    timer.start();
    call();
    const qint64 took = timer.elapsed();
    longestHaltMs_ = std::max(longestHaltMs_, took);
    if (took > kHaltBoundMs) Fail("a halt took " + std::to_string(took) + " ms");
  }

  // A call that halts the engine and leaves it halted.
  void Halting(const std::function<void()>& call) {
    Timed(call);
    halted_ = true;
    const auto* thread = TChessBrdTestSeam::Engine(*board_).Thread();
    if (thread && !thread->Suspended()) Fail("the engine thread runs after a halt");
    if (board_->Thinking()) Fail("the engine thinks after a halt");
  }

  void Check(const char* what) {
    if (std::string mismatch = RecordMismatch(*board_); !mismatch.empty())
      Fail(std::string("after ") + what + ", the board differs from its record: " + mismatch);
  }

  void Wait(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) kalvoran::platform::WaitForMessages(static_cast<int>(ms - waited.elapsed()) + 1);
  }

  void TearDown() {
    tornDown_ = true;
    delete host_.window;
    Wait(200);
  }

  [[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "soak-interfere: seed %llu, action %d: %s\n", static_cast<unsigned long long>(seed_), action_,
                 what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  static std::string Name(const Move& move) {
    return kalvoran::rules::SquareName(move.first) + kalvoran::rules::SquareName(move.second);
  }

  const std::uint64_t seed_;
  SoakRandom random_;
  BoardWindow host_;
  TChessBrd* board_;
  int action_ = 0;
  bool halted_ = false;
  bool tornDown_ = false;
  bool newGameInSlide_ = false;
  std::optional<Move> expectedPersonMove_;
  bool personMovePlayed_ = false;
  int postedNewGames_ = 0;
  int engineMoves_ = 0, personMoves_ = 0, refusedDrags_ = 0, illegalEvents_ = 0, gameEnds_ = 0;
  qint64 longestHaltMs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int actions = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::uint64_t seed = SeedFromArguments(argc, argv, 2);
  std::printf("soak-interfere: seed %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  Interference run(seed);
  return run.Run(actions);
}

// The engine thread together with the board's protocol: computer moves arrive through the
// move executor, halting waits for the thread, idle cycles do not spin, teardown never hangs.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/protocol/EngineLink.h"
#include "platform/thread/Thread.h"
#include "tests/support/Waiting.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::protocol {
namespace {

using rules::ChessGame;
using rules::GameObserver;
using rules::kStartPosition;

class Observer : public GameObserver {
 public:
  int moves = 0;
  int mates = 0;
  std::function<void()> onMate;
  std::function<void()> onMove;
  void OnLegalMove(Square, Square) override {
    ++moves;
    if (onMove) onMove();
  }
  bool HasMateHandler() const override { return true; }
  bool HasDrawHandler() const override { return true; }
  void OnMate(Square, Square) override {
    ++mates;
    if (onMate) onMate();
  }
};

using kalvoran::testsupport::Settle;
using kalvoran::testsupport::WaitUntil;

// The nice values of this process's threads, read from the kernel's task list.
std::vector<int> NiceValuesOfThreads() {
  std::vector<int> values;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) continue;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // After the name: state is field 3, the nice value field 19.
    for (int i = 3; i <= 19 && fields >> field; ++i)
      if (i == 19) values.push_back(std::stoi(field));
  }
  return values;
}

class EngineLinkTest : public ::testing::Test {
 protected:
  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
  Observer observer;
  ChessGame chess;
  GameControl game{chess, &observer};
  std::unique_ptr<EngineLink> link;

  void SetUp() override { link = std::make_unique<EngineLink>(game, true); }
  void TearDown() override {
    // Must not hang, whatever state the thread is in.
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "destroying the engine link",
                                          [&] { link.reset(); });
  }
  // Halts, failing the test program when the halt does not return within a bound.
  void HaltWithinBound() {
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "halting the engine", [&] { game.HaltEngine(); });
  }
};

TEST_F(EngineLinkTest, ComputerAgainstComputerUntilHalted) {
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 6; }));
  game.HaltEngine();
  EXPECT_TRUE(link->Thread()->Suspended());
  EXPECT_FALSE(link->Thinking());
  const int moves = observer.moves;
  const std::string position = chess.Position();
  Settle(200);
  EXPECT_EQ(observer.moves, moves);
  EXPECT_EQ(chess.Position(), position);
}

TEST_F(EngineLinkTest, ComputerAnswersAPersonAndThenIdles) {
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(WaitUntil([&] { return link->Thread()->Suspended(); }));
  Settle(100);
  EXPECT_EQ(observer.moves, 0);
  EXPECT_TRUE(link->Thread()->Suspended());  // idle while the person is to move

  EXPECT_TRUE(link->PlayHumanMove(Square::E2, Square::E4));
  ASSERT_TRUE(WaitUntil([&] { return observer.moves == 2 && link->Thread()->Suspended(); }));
  EXPECT_TRUE(chess.WhiteToMove());
  EXPECT_FALSE(game.EngineHalted());
  EXPECT_FALSE(link->PlayHumanMove(Square::E2, Square::E5));  // refused, engine restarted anyway
  Settle(100);
  EXPECT_EQ(observer.moves, 2);
}

TEST_F(EngineLinkTest, MatedComputerGoesIdleInsteadOfSearchingForever) {
  for (auto [from, to] : {std::pair{Square::F2, Square::F3},
                          {Square::E7, Square::E5},
                          {Square::G2, Square::G4},
                          {Square::D8, Square::H4}})
    ASSERT_TRUE(game.ExecuteMove(from, to));
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return link->Thread()->Suspended(); }));
  Settle(200);
  EXPECT_TRUE(link->Thread()->Suspended());
  EXPECT_EQ(observer.moves, 4);
}

TEST_F(EngineLinkTest, HaltInterruptsADeepSearchWithoutAMove) {
  link->SetSearchDepth(8);
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return link->Thinking(); }));
  game.HaltEngine();
  EXPECT_TRUE(link->Thread()->Suspended());
  EXPECT_FALSE(link->Thinking());
  Settle(100);
  EXPECT_EQ(observer.moves, 0);
}

TEST_F(EngineLinkTest, AStopRequestedBeforeAMovingCycleEndKeepsTheThreadIdle) {
  link->SetSearchDepth(4);
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);
  // Catch a search in progress, then handle no messages until it is over: its move and the
  // end of its cycle then reach the main thread only after the halt below has asked to stop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!link->Thinking() && std::chrono::steady_clock::now() < deadline) QCoreApplication::processEvents();
  ASSERT_TRUE(link->Thinking());
  while (link->Thinking()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const int moves = observer.moves;
  HaltWithinBound();
  EXPECT_TRUE(link->Thread()->Suspended());
  EXPECT_EQ(observer.moves, moves + 1);  // the move already found is played, no more
  const std::string position = chess.Position();
  Settle(200);
  EXPECT_EQ(observer.moves, moves + 1);
  EXPECT_EQ(chess.Position(), position);
}

TEST_F(EngineLinkTest, HaltFromInsideTheEnginesOwnMoveReturns) {
  // Inside the engine's report the halt cannot wait for the thread: it returns at once, and a
  // halt after the report stops play.
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);
  bool halted = false;
  observer.onMove = [&] {
    if (halted) return;
    halted = true;
    HaltWithinBound();
  };
  ASSERT_TRUE(WaitUntil([&] { return halted; }));
  HaltWithinBound();
  EXPECT_TRUE(link->Thread()->Suspended());
}

TEST_F(EngineLinkTest, TheEngineIsToldTheEnPassantSquare) {
  // White's one legal move is the capture en passant on d6.
  game.SetPosition(
      "       k"
      "        "
      "    p   "
      "   pP   "
      "        "
      " q      "
      "        "
      "K       ");
  game.SetEnPassant(Square::D6);
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves == 1; }, 10));
  EXPECT_EQ(chess.PieceAt(Square::D6), 'P');
  EXPECT_EQ(chess.PieceAt(Square::D5), ' ');
}

TEST_F(EngineLinkTest, TheEngineIsToldTheCastlingRights) {
  // Castling is White's one mate in one: the rook gives check from f1 and the king on g1
  // covers g2, which the rook alone leaves open.
  game.SetPosition(
      "        "
      "        "
      "       N"
      "     N  "
      "        "
      "  N  k  "
      "        "
      "  B K  R");
  chess.SetCastlingAllowed(rules::CanStillCastle::WhiteKingSide);
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves == 1; }, 10));
  EXPECT_EQ(chess.PieceAt(Square::G1), 'K');
  EXPECT_EQ(chess.PieceAt(Square::F1), 'R');
  EXPECT_EQ(observer.mates, 1);
}

TEST_F(EngineLinkTest, ThinkingPriorityReachesTheRunningThreadAtOnce) {
  if (getpriority(PRIO_PROCESS, 0) != 0) GTEST_SKIP() << "the test expects to run at the normal priority";
  link->SetComputerPlaysBlack(true);  // starts the thread, which idles while White is to move
  ASSERT_TRUE(WaitUntil([&] { return link->Thread()->Suspended(); }));
  const auto count = [](int nice) {
    const std::vector<int> values = NiceValuesOfThreads();
    return std::count(values.begin(), values.end(), nice);
  };
  ASSERT_EQ(count(5), 0);
  ASSERT_EQ(count(10), 0);
  // Only downwards: raising a thread's priority may need a privilege.
  link->SetThinkingPriority(kalvoran::platform::ThreadPriority::Lower);
  EXPECT_EQ(count(5), 1);
  link->SetThinkingPriority(kalvoran::platform::ThreadPriority::Lowest);
  EXPECT_EQ(count(5), 0);
  EXPECT_EQ(count(10), 1);
}

TEST_F(EngineLinkTest, TeardownWhileSearching) {
  link->SetSearchDepth(8);
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return link->Thinking(); }));
}

TEST_F(EngineLinkTest, TeardownWhileCycling) {
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 1; }));
}

TEST_F(EngineLinkTest, NewGameFromTheMateHandlerNeedsNoWait) {
  // White (computer) mates at once; the mate handler starts a new game on the spot.
  game.SetPosition(
      "k       "
      "        "
      " K      "
      "        "
      "        "
      "        "
      "        "
      "       Q");
  link->SetComputerPlaysWhite(true);
  observer.onMate = [&] {
    // Inside the engine's own report: a halt that waited for the thread here would never end.
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "a new game inside the engine's report",
                                          [&] { game.NewGame(); });
  };
  ASSERT_TRUE(WaitUntil([&] { return observer.mates == 1; }));
  EXPECT_EQ(chess.Position(), kStartPosition);
}

TEST_F(EngineLinkTest, HaltsForRealWhileAReportedDrawIsPending) {
  // King and bishop against king: every move reports a draw by material, and play goes on.
  game.SetPosition(
      "k       "
      "        "
      "        "
      "        "
      "        "
      "        "
      "        "
      "KB      ");
  link->SetSearchDepth(2);
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 3; }));
  ASSERT_TRUE(game.GameEndReported());
  game.HaltEngine();
  EXPECT_TRUE(link->Thread()->Suspended());
  const int moves = observer.moves;
  const std::string position = chess.Position();
  Settle(200);
  EXPECT_EQ(observer.moves, moves);
  EXPECT_EQ(chess.Position(), position);
}

TEST(EngineLinkSettings, SearchDepthIsCut) {
  ChessGame chess;
  GameControl game(chess, nullptr);
  EngineLink link(game, false);
  const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 8}, {20, 8}};
  for (auto [written, read] : cases) {
    link.SetSearchDepth(written);
    EXPECT_EQ(link.SearchDepth(), read) << written;
  }
  EXPECT_FALSE(link.Thinking());
}

// The custom-engine path: a link with its thread, whose moves come from the handler instead.
class EngineLinkCustom : public ::testing::Test {
 protected:
  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
  ChessGame chess;
  GameControl game{chess, nullptr};
  EngineLink link{game, true};
  int asked = 0;
  std::vector<std::pair<Square, Square>> failed;

  EngineLinkCustom() {
    link.onCalculationFailed = [this](Square from, Square to) { failed.emplace_back(from, to); };
  }
};

TEST_F(EngineLinkCustom, AsksTheHandlerOnlyAfterAPersonMoved) {
  link.onCalculateMove = [&](Square& from, Square& to) {
    ++asked;
    EXPECT_EQ(from, Square::None);
    EXPECT_EQ(to, Square::None);
  };
  link.SetCustomEngine(true);
  link.SetComputerPlaysBlack(true);
  link.CustomEngineTrigger();
  EXPECT_EQ(asked, 0);  // halted since creation
  EXPECT_TRUE(link.PlayHumanMove(Square::E2, Square::E4));
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0], std::make_pair(Square::None, Square::None));

  link.onCalculateMove = [&](Square& from, Square& to) {
    ++asked;
    from = Square::E7;
    to = Square::E5;
  };
  link.CustomEngineTrigger();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(chess.WhiteToMove());
  game.HaltEngine();
  game.SetWhiteToMove(false);
  link.CustomEngineTrigger();
  EXPECT_EQ(asked, 2);  // halted again: nothing until the next move with the mouse
}

TEST_F(EngineLinkCustom, AsksOnlyWithoutAHaltAndReportsARefusedMoveAsGiven) {
  link.onCalculateMove = [&](Square& from, Square& to) {
    ++asked;
    from = Square::E7;  // not a move: the pawn cannot go three squares
    to = Square::E4;
  };
  link.SetCustomEngine(true);
  link.SetComputerPlaysBlack(true);  // halts, then starts: the halt holds until a person moves
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(link.PlayHumanMove(Square::E2, Square::E4));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(failed, (std::vector<std::pair<Square, Square>>{{Square::E7, Square::E4}}));
  link.SetComputerPlaysBlack(true);  // a change of players halts again
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(game.EngineHalted());
}

// A halt while the handler calculates (a new game, say) withdraws the question: the move it then
// gives is dropped, neither played nor reported as failed.
TEST_F(EngineLinkCustom, AMoveOfAQuestionAHaltWithdrewIsDroppedWithoutAReport) {
  link.onCalculateMove = [&](Square& from, Square& to) {
    ++asked;
    game.HaltEngine();
    from = Square::E7;
    to = Square::E5;
  };
  link.SetCustomEngine(true);
  link.SetComputerPlaysBlack(true);
  EXPECT_TRUE(link.PlayHumanMove(Square::E2, Square::E4));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(chess.WhiteToMove());
}

}  // namespace
}  // namespace kalvoran::protocol

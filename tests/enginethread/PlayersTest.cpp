// Players behind one interface: stand-ins that answer after a delay, one that never answers and
// one that answers after it was told to stop. Whatever happens to a question (a halt, a new
// game, navigation, closing), no move is played twice, none is lost, and a withdrawn question's
// answer never reaches the game.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/protocol/EngineLink.h"
#include "platform/thread/Thread.h"
#include "tests/support/Waiting.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::protocol {
namespace {

using rules::ChessGame;
using rules::Move;

// The legal moves as square pairs, from then to in square order.
std::vector<Move> LegalPairs(const ChessGame& game) {
  std::vector<Move> moves;
  for (int f = 1; f <= 64; ++f)
    for (int t = 1; t <= 64; ++t)
      if (game.IsLegalMove(rules::SquareFromIndex(f), rules::SquareFromIndex(t)))
        moves.push_back({rules::SquareFromIndex(f), rules::SquareFromIndex(t)});
  return moves;
}

// What a stand-in did, kept outside it so that it can be read after the stand-in is gone.
struct StandInLog {
  int asked = 0;
  int stopped = 0;
  std::vector<AnswerOutcome> outcomes;
};

// Answers `delayMs` after a question with one of the legal moves (varying with the position),
// from the event loop. `never`: it never answers. `deaf`: it answers even after a Stop.
class StandIn : public Player {
 public:
  enum class Kind { Answers, Never, Deaf };
  StandIn(StandInLog& log, int delayMs, Kind kind = Kind::Answers) : log_(log), delayMs_(delayMs), kind_(kind) {}

  void Ask(const ChessGame& game, Answer answer) override {
    ++log_.asked;
    if (kind_ == Kind::Never) return;
    const std::vector<Move> moves = LegalPairs(game);
    if (moves.empty()) return;
    const Move move = moves[static_cast<std::size_t>(game.CurrentMove()) % moves.size()];
    const int question = ++question_;
    QTimer::singleShot(delayMs_, &context_, [this, question, move, answer] {
      if (question != question_ && kind_ != Kind::Deaf) return;
      log_.outcomes.push_back(answer(move));
    });
  }
  void Stop() override {
    ++log_.stopped;
    ++question_;
  }

 private:
  StandInLog& log_;
  int delayMs_;
  Kind kind_;
  int question_ = 0;
  QObject context_;  // its timers die with the stand-in
};

class CountingObserver : public rules::GameObserver {
 public:
  int moves = 0;
  void OnLegalMove(rules::Square, rules::Square) override { ++moves; }
};

using kalvoran::testsupport::Settle;
using kalvoran::testsupport::WaitUntil;

int Played(const StandInLog& log) {
  return static_cast<int>(std::count(log.outcomes.begin(), log.outcomes.end(), AnswerOutcome::Played));
}

// Half-moves in the record from the game's start to its end.
int RecordedMoves(const ChessGame& game) { return 2 * (game.RecordEndMove() - 1) + (game.RecordEndWhite() ? 0 : 1); }

class PlayersTest : public ::testing::Test {
 protected:
  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
  CountingObserver observer;
  ChessGame chess;
  GameControl game{chess, &observer};
  std::unique_ptr<EngineLink> link = std::make_unique<EngineLink>(game, true);
  StandInLog white, black;

  void TearDown() override {
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "closing", [&] { link.reset(); });
  }
};

TEST_F(PlayersTest, TwoStandInsPlayEveryAnswerOnceUntilStopped) {
  link->SetComputerPlayer(true, std::make_unique<StandIn>(white, 5));
  link->SetComputerPlayer(false, std::make_unique<StandIn>(black, 15));
  link->SetComputerPlaysBlack(true);
  link->SetComputerPlaysWhite(true);  // White is to move: the first question
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 12; }));
  game.HaltEngine();  // "Stop"
  const int moves = observer.moves;
  Settle(100);
  EXPECT_EQ(observer.moves, moves);
  // Every move played came from exactly one answer, and every answer asked for was played.
  EXPECT_EQ(Played(white) + Played(black), moves);
  EXPECT_EQ(RecordedMoves(chess), moves);
  EXPECT_EQ(white.outcomes.size(), static_cast<std::size_t>(Played(white)));
  EXPECT_EQ(black.outcomes.size(), static_cast<std::size_t>(Played(black)));
  EXPECT_LE(white.asked - Played(white), 1);  // at most the question the halt withdrew
  EXPECT_LE(black.asked - Played(black), 1);
}

TEST_F(PlayersTest, AStandInAndTheBuiltInEngineTakeTurns) {
  link->SetComputerPlayer(true, std::make_unique<StandIn>(white, 1));
  link->SetComputerPlaysWhite(true);
  link->SetComputerPlaysBlack(true);  // the built-in engine
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 6; }));
  game.HaltEngine();
  EXPECT_TRUE(link->Thread()->Suspended());
  Settle(100);
  EXPECT_EQ(RecordedMoves(chess), observer.moves);
  EXPECT_EQ(Played(white), (observer.moves + 1) / 2);
}

// A stand-in that answers at once asks the built-in engine while its idle cycle (run when the
// stand-in's turn began) may still be ending: that question must not be lost with the cycle.
TEST_F(PlayersTest, AQuestionDuringTheEnginesIdleCycleIsNotLost) {
  link->SetComputerPlayer(true, std::make_unique<StandIn>(white, 0));
  link->SetComputerPlaysBlack(true);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("game " + std::to_string(round));
    game.NewGame();
    observer.moves = 0;
    link->SetComputerPlaysWhite(true);
    ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 30 || chess.Result().IsOver(); }, 20));
    link->SetComputerPlaysWhite(false);
  }
}

// "Start" pressed while the engine already thinks for Black asks the same question again; once
// Black has moved, that question is out of date and must not make the engine move for White,
// whom the person plays.
TEST_F(PlayersTest, AStartDuringTheSearchDoesNotMoveForThePersonAfterwards) {
  link->SetSearchDepth(4);
  link->SetComputerPlaysBlack(true);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    game.NewGame();
    observer.moves = 0;
    ASSERT_TRUE(link->PlayHumanMove(rules::Square::E2, rules::Square::E4));
    ASSERT_TRUE(WaitUntil([&] { return link->Thinking() || observer.moves == 2; }));
    link->StartEngine();
    ASSERT_TRUE(WaitUntil([&] { return observer.moves == 2; }));
    Settle(300);
    EXPECT_EQ(observer.moves, 2);
    EXPECT_TRUE(chess.WhiteToMove());
  }
}

// Each way a question ends: the Stop button (a halt), "Neu", navigation, closing the board.
struct Withdrawal {
  const char* name;
  std::function<void(GameControl&, std::unique_ptr<EngineLink>&)> withdraw;
};

TEST_F(PlayersTest, AWithdrawnQuestionIsNeverAnswered) {
  const Withdrawal withdrawals[] = {
      {"Stop", [](GameControl& g, std::unique_ptr<EngineLink>&) { g.HaltEngine(); }},
      {"Neu", [](GameControl& g, std::unique_ptr<EngineLink>&) { g.NewGame(); }},
      {"navigation", [](GameControl& g, std::unique_ptr<EngineLink>&) { g.StepBack(); }},
      {"closing", [](GameControl&, std::unique_ptr<EngineLink>& l) { l.reset(); }},
  };
  for (const StandIn::Kind kind : {StandIn::Kind::Never, StandIn::Kind::Deaf}) {
    for (const Withdrawal& w : withdrawals) {
      SCOPED_TRACE(std::string(w.name) + (kind == StandIn::Kind::Never ? ", never answers" : ", answers anyway"));
      link.reset();  // the old link detaches from the control before the new one attaches
      link = std::make_unique<EngineLink>(game, true);
      game.NewGame();
      StandInLog log;
      link->SetComputerPlayer(false, std::make_unique<StandIn>(log, 30, kind));
      link->SetComputerPlaysBlack(true);
      observer.moves = 0;
      ASSERT_TRUE(link->PlayHumanMove(rules::Square::E2, rules::Square::E4));
      EXPECT_EQ(log.asked, 1);
      const std::string before = chess.Position();
      w.withdraw(game, link);
      Settle(120);
      EXPECT_EQ(observer.moves, 1);
      if (std::string(w.name) != "Neu" && std::string(w.name) != "navigation") { EXPECT_EQ(chess.Position(), before); }
      // A deaf stand-in that outlived its question had its answer dropped.
      for (const AnswerOutcome outcome : log.outcomes) EXPECT_EQ(outcome, AnswerOutcome::Dropped);
      if (link) {
        EXPECT_GE(log.stopped, 1);
        EXPECT_EQ(log.asked, 1);  // not asked again after the withdrawal
      }
      link.reset();  // the stand-in goes with its link, before the log it writes to
    }
  }
}

TEST_F(PlayersTest, AnAnswerThatIsNoMoveIsRefusedAndChangesNothing) {
  class Wrong : public Player {
   public:
    AnswerOutcome outcome = AnswerOutcome::Dropped;
    void Ask(const ChessGame&, Answer answer) override { outcome = answer({rules::Square::E7, rules::Square::E4}); }
    void Stop() override {}
  };
  auto wrong = std::make_unique<Wrong>();
  Wrong* seen = wrong.get();
  link->SetComputerPlayer(false, std::move(wrong));
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(link->PlayHumanMove(rules::Square::E2, rules::Square::E4));
  EXPECT_EQ(seen->outcome, AnswerOutcome::Refused);
  EXPECT_EQ(observer.moves, 1);
  EXPECT_FALSE(chess.WhiteToMove());
}

TEST_F(PlayersTest, AQuestionTakesOneAnswer) {
  // A player that answers the same question twice: the second answer is dropped, not tried.
  class Twice : public Player {
   public:
    std::vector<AnswerOutcome> outcomes;
    void Ask(const ChessGame&, Answer answer) override {
      outcomes.push_back(answer({rules::Square::E2, rules::Square::E4}));
      outcomes.push_back(answer({rules::Square::D2, rules::Square::D4}));
    }
    void Stop() override {}
  };
  auto twice = std::make_unique<Twice>();
  Twice* seen = twice.get();
  link->SetComputerPlayer(true, std::move(twice));
  link->SetComputerPlaysWhite(true);
  EXPECT_EQ(seen->outcomes, (std::vector<AnswerOutcome>{AnswerOutcome::Played, AnswerOutcome::Dropped}));
  EXPECT_EQ(observer.moves, 1);
}

TEST_F(PlayersTest, AnEngineMoveNamesItsPromotionPiece) {
  class Promoter : public Player {
   public:
    void Ask(const ChessGame&, Answer answer) override { answer({rules::Square::A7, rules::Square::A8, 'n'}); }
    void Stop() override {}
  };
  game.SetPosition(
      "        "
      "P      k"
      "        "
      "        "
      "        "
      "        "
      "        "
      "K       ");
  link->SetComputerPlayer(true, std::make_unique<Promoter>());
  link->SetComputerPlaysWhite(true);
  EXPECT_EQ(chess.PieceAt(rules::Square::A8), 'N');
  EXPECT_EQ(chess.PromotionPiece(), 'q');  // the choice for later promotions is unchanged
}

}  // namespace
}  // namespace kalvoran::protocol

// An external UCI engine as a player: our own kalvoran-uci and Debian's Stockfish play real
// moves; small stand-in engines crash, send an illegal move, stay silent or cannot be started.
// Each fault ends the engine's turn with one report and leaves the game as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "board/protocol/EngineLink.h"
#include "board/protocol/UciEnginePlayer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::protocol {
namespace {

using kalvoran::testsupport::Settle;
using kalvoran::testsupport::WaitUntil;

class CountingObserver : public rules::GameObserver {
 public:
  int moves = 0;
  void OnLegalMove(rules::Square, rules::Square) override { ++moves; }
};

// A stand-in engine: greets (with the lines of `greeting` before "uciok"), is ready, and does
// `onGo` when told to search. Every line it is sent is kept in the file `name`.in.
QString StandInEngine(const QTemporaryDir& dir, const QString& name, const QString& onGo,
                      const QString& greeting = {}) {
  QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QString("#!/bin/sh\n"
                     "while read -r line; do\n"
                     "  echo \"$line\" >> \"$0.in\"\n"
                     "  case \"$line\" in\n"
                     "    uci) echo 'id name Stand-in'; %2 echo uciok ;;\n"
                     "    isready) echo readyok ;;\n"
                     "    go*) %1 ;;\n"
                     "    stop) echo 'bestmove 0000' ;;\n"
                     "    quit) exit 0 ;;\n"
                     "  esac\n"
                     "done\n")
                 .arg(onGo, greeting)
                 .toUtf8());
  file.close();
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  return path;
}

class UciEnginePlayerTest : public ::testing::Test {
 protected:
  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
  QTemporaryDir dir;
  CountingObserver observer;
  rules::ChessGame chess;
  GameControl game{chess, &observer};
  std::unique_ptr<EngineLink> link = std::make_unique<EngineLink>(game, true);
  QStringList reports;

  std::unique_ptr<UciEnginePlayer> Engine(const QString& program, int moveTimeMs = 50, int graceMs = 3000) {
    UciEnginePlayer::Options options;
    options.program = program;
    options.moveTimeMs = moveTimeMs;
    options.graceMs = graceMs;
    return std::make_unique<UciEnginePlayer>(options, [this](const QString& text) { reports << text; });
  }

  void TearDown() override {
    kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "closing", [&] { link.reset(); });
  }
};

TEST_F(UciEnginePlayerTest, OurOwnEngineAsAnExternalEnginePlaysBothSidesUntilStopped) {
  link->SetComputerPlayer(true, Engine(KALVORAN_UCI_PROGRAM));
  link->SetComputerPlayer(false, Engine(KALVORAN_UCI_PROGRAM));
  link->SetComputerPlaysBlack(true);
  link->SetComputerPlaysWhite(true);
  ASSERT_TRUE(WaitUntil([&] { return observer.moves >= 8; }));
  game.HaltEngine();  // "Stop"
  const int moves = observer.moves;
  Settle(300);
  EXPECT_EQ(observer.moves, moves);
  EXPECT_FALSE(link->Thinking());
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
}

TEST_F(UciEnginePlayerTest, StockfishPlaysAWholeGameAgainstOurEngine) {
  const QString stockfish = "/usr/games/stockfish";
  if (!QFileInfo(stockfish).isExecutable()) GTEST_SKIP() << "Debian's stockfish is not installed";
  // A generous grace: on a loaded machine a late answer is no fault of the game under test.
  auto black = Engine(stockfish, 50, 20000);
  link->SetComputerPlayer(true, Engine(KALVORAN_UCI_PROGRAM, 50, 20000));
  link->SetComputerPlayer(false, std::move(black));
  link->SetComputerPlaysBlack(true);
  link->SetComputerPlaysWhite(true);
  // To its end by the rules (a repetition too), or 200 half-moves.
  const bool done = WaitUntil([&] { return chess.Result().IsOver() || observer.moves >= 200; }, 120);
  ASSERT_TRUE(done) << reports.join(" ").toStdString() << " moves " << observer.moves;
  game.HaltEngine();
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
  EXPECT_GE(observer.moves, 10);
}

// Each fault: the engine's turn ends with one report, the game is as it was, and the engine is
// asked again (and fails again) the next time it is its turn.
TEST_F(UciEnginePlayerTest, AFaultyEngineEndsItsTurnWithOneReportAndTheGameIntact) {
  struct Fault {
    const char* name;
    QString program;
    const char* report;
  };
  const Fault faults[] = {
      {"crash", StandInEngine(dir, "crash", "exit 3"), "Die Engine „Stand-in“ hat sich beendet."},
      {"illegal move", StandInEngine(dir, "illegal", "echo 'bestmove e7e4'"),
       "Die Engine „Stand-in“ hat einen unerlaubten Zug gesandt: „e7e4“."},
      {"no move", StandInEngine(dir, "none", "echo 'bestmove (none)'"),
       "Die Engine „Stand-in“ hat einen unerlaubten Zug gesandt: „(none)“."},
      {"letters after the move", StandInEngine(dir, "trailing", "echo 'bestmove e7e5qq'"),
       "Die Engine „Stand-in“ hat einen unerlaubten Zug gesandt: „e7e5qq“."},
      {"silence", StandInEngine(dir, "silent", ":"), "Die Engine „Stand-in“ hat nicht rechtzeitig geantwortet."},
      {"missing program", dir.filePath("missing"), "Die Engine „missing“ lässt sich nicht starten."},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    link.reset();
    link = std::make_unique<EngineLink>(game, true);
    game.NewGame();
    reports.clear();
    link->SetComputerPlayer(false, Engine(fault.program, 50, 400));
    link->SetComputerPlaysBlack(true);
    ASSERT_TRUE(link->PlayHumanMove(rules::Square::E2, rules::Square::E4));
    const std::string position = chess.Position();
    ASSERT_TRUE(WaitUntil([&] { return !reports.isEmpty(); }, 10));
    Settle(200);
    EXPECT_EQ(reports, QStringList{QString::fromUtf8(fault.report)});
    EXPECT_EQ(chess.Position(), position);
    EXPECT_FALSE(chess.WhiteToMove());
    EXPECT_FALSE(link->Thinking());
    link->StartEngine();  // "Start": asked again
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 2; }, 10));
    EXPECT_EQ(chess.Position(), position);
  }
}

// A game that is over leaves the engine nothing to answer: it is not asked, so no move of its
// can be refused and reported as its fault (after a repetition that ends the game, say).
TEST_F(UciEnginePlayerTest, AnEndedGameAsksTheEngineNothing) {
  using rules::Square;
  struct Case {
    const char* name;
    std::vector<std::pair<Square, Square>> moves;
  };
  const Case cases[] = {
      {"mate",
       {{Square::F2, Square::F3}, {Square::E7, Square::E5}, {Square::G2, Square::G4}, {Square::D8, Square::H4}}},
      {"third repetition",
       {{Square::G1, Square::F3},
        {Square::G8, Square::F6},
        {Square::F3, Square::G1},
        {Square::F6, Square::G8},
        {Square::G1, Square::F3},
        {Square::G8, Square::F6},
        {Square::F3, Square::G1},
        {Square::F6, Square::G8}}},
  };
  chess.SetRepetitionEndsGame(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.NewGame();
    for (const auto& [from, to] : c.moves) ASSERT_TRUE(game.ExecuteMove(from, to));
    ASSERT_TRUE(chess.Result().IsOver());
    const QString program = StandInEngine(dir, c.name, "echo 'bestmove g1f3'");
    UciEnginePlayer engine(UciEnginePlayer::Options{program, 50}, [this](const QString& text) { reports << text; });
    bool answered = false;
    engine.Ask(chess, [&](const rules::Move&) {
      answered = true;
      return AnswerOutcome::Refused;
    });
    Settle(300);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(QFile::exists(program + ".in")) << "the engine was started";
  }
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
}

// The strength asked for is held to the range the engine offers; an engine that offers none, or
// a player without a strength, is told nothing about it.
TEST_F(UciEnginePlayerTest, TheEloSentLiesInTheRangeTheEngineOffers) {
  const QString offer = "echo 'option name UCI_Elo type spin default 1500 min 1320 max 3190';";
  struct Case {
    const char* name;
    QString greeting;
    int elo;
    QStringList expected;  // the setoption lines, in order
  };
  const Case cases[] = {
      {"inside", offer, 2000, {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 2000"}},
      {"below", offer, 800, {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1320"}},
      {"above", offer, 4000, {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 3190"}},
      {"no-strength", offer, 0, {}},
      // A second "uciok" is no new greeting: the options are sent once.
      {"greets-twice",
       offer + " echo uciok;",
       2000,
       {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 2000"}},
      {"none-offered", {}, 2000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString program = StandInEngine(dir, c.name, "echo 'bestmove e7e5'", c.greeting);
    game.NewGame();
    UciEnginePlayer::Options options;
    options.program = program;
    options.moveTimeMs = 50;
    options.elo = c.elo;
    UciEnginePlayer engine(options, [this](const QString& text) { reports << text; });
    ASSERT_TRUE(game.ExecuteMove(rules::Square::E2, rules::Square::E4));
    bool answered = false;
    engine.Ask(chess, [&](const rules::Move&) {
      answered = true;
      return AnswerOutcome::Played;
    });
    ASSERT_TRUE(WaitUntil([&] { return answered; }, 10));
    QFile sent(program + ".in");
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    QStringList setOptions;
    for (const QString& line : QString::fromUtf8(sent.readAll()).split('\n'))
      if (line.startsWith("setoption")) setOptions << line;
    EXPECT_EQ(setOptions, c.expected);
  }
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
}

// An engine's move may promote to any of the four pieces, named by its letter.
TEST_F(UciEnginePlayerTest, EachPromotionPieceAnEngineNamesIsTaken) {
  game.NewGame();
  // White: king a1, pawn e7; Black: king a6.
  game.SetPosition(std::string(8, ' ') + "    P   " + "k       " + std::string(32, ' ') + "K       ");
  for (const char piece : {'q', 'r', 'b', 'n'}) {
    SCOPED_TRACE(piece);
    const QString program =
        StandInEngine(dir, QString("promotes-%1").arg(piece), QString("echo 'bestmove e7e8%1'").arg(piece));
    auto engine = Engine(program);
    std::optional<rules::Move> answered;
    engine->Ask(chess, [&](const rules::Move& move) {
      answered = move;
      return AnswerOutcome::Played;
    });
    ASSERT_TRUE(WaitUntil([&] { return answered.has_value(); }, 10));
    EXPECT_EQ(answered->from, rules::Square::E7);
    EXPECT_EQ(answered->to, rules::Square::E8);
    EXPECT_EQ(answered->promotion, piece);
  }
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
  // No other letter is a promotion piece: a king is no move at all.
  auto king = Engine(StandInEngine(dir, "promotes-k", "echo 'bestmove e7e8k'"));
  bool answered = false;
  king->Ask(chess, [&](const rules::Move&) {
    answered = true;
    return AnswerOutcome::Played;
  });
  ASSERT_TRUE(WaitUntil([&] { return !reports.isEmpty(); }, 10));
  EXPECT_FALSE(answered);
  EXPECT_EQ(reports,
            QStringList{QString::fromUtf8("Die Engine „Stand-in“ hat einen unerlaubten Zug gesandt: „e7e8k“.")});
}

// A search that is stopped still sends its move; that move is not played, and the next
// question gets an answer of its own.
TEST_F(UciEnginePlayerTest, TheMoveOfAStoppedSearchIsNotPlayed) {
  // Thinks until told to stop, then offers a move that would be legal.
  const QString slow = StandInEngine(dir, "slow", ":");
  link->SetComputerPlayer(false, Engine(slow, 50, 3000));
  link->SetComputerPlaysBlack(true);
  ASSERT_TRUE(link->PlayHumanMove(rules::Square::E2, rules::Square::E4));
  Settle(100);
  EXPECT_TRUE(link->Thinking());
  game.HaltEngine();
  Settle(200);
  EXPECT_EQ(observer.moves, 1);
  EXPECT_FALSE(link->Thinking());
  EXPECT_TRUE(reports.isEmpty());

  // "Start" right after a stop, before the stopped search's move came: that move ("0000") is not
  // taken as the answer, and the new question is still being thought about.
  link->StartEngine();
  Settle(100);
  game.HaltEngine();
  link->StartEngine();
  Settle(300);
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
  EXPECT_TRUE(link->Thinking());
  EXPECT_EQ(observer.moves, 1);
}

// A search stopped twice before its move came (two changes of players in a row, say) is still one
// search: the engine, as every UCI engine does, sends one move for it, and the question asked last
// then goes to the engine.
TEST_F(UciEnginePlayerTest, ASearchStoppedTwiceStillLetsTheLastQuestionThrough) {
  // Answers a stop only while it searches.
  const QString program = dir.filePath("stops-once");
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "#!/bin/sh\n"
      "while read -r line; do\n"
      "  echo \"$line\" >> \"$0.in\"\n"
      "  case \"$line\" in\n"
      "    uci) echo uciok ;;\n"
      "    isready) echo readyok ;;\n"
      "    go*) searching=1 ;;\n"
      "    stop) if [ -n \"$searching\" ]; then searching=; echo 'bestmove 0000'; fi ;;\n"
      "    quit) exit 0 ;;\n"
      "  esac\n"
      "done\n");
  file.close();
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  const auto searches = [&] {
    QFile sent(program + ".in");
    if (!sent.open(QIODevice::ReadOnly)) return 0;
    return static_cast<int>(QString::fromUtf8(sent.readAll()).split('\n').filter(QRegularExpression("^go ")).size());
  };
  auto engine = Engine(program);
  ASSERT_TRUE(game.ExecuteMove(rules::Square::E2, rules::Square::E4));
  int answers = 0;
  const auto answer = [&](const rules::Move&) {
    ++answers;
    return AnswerOutcome::Played;
  };
  engine->Ask(chess, answer);
  ASSERT_TRUE(WaitUntil([&] { return searches() == 1; }, 10));
  engine->Stop();
  engine->Ask(chess, answer);
  engine->Stop();
  engine->Ask(chess, answer);
  EXPECT_TRUE(WaitUntil([&] { return searches() == 2; }, 5));
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(reports.isEmpty()) << reports.join(' ').toStdString();
}

}  // namespace
}  // namespace kalvoran::protocol

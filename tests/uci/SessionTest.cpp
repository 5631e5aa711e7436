// The conversation with a GUI: the handshake and options, bad input answered without losing
// the position, and "stop" and "quit" while the engine thinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "engine/uci/Strength.h"
#include "tests/uci/Transcript.h"

namespace {

using namespace std::chrono_literals;
using ucitest::Conversation;
using ucitest::Field;
using ucitest::LegalMovesOf;

bool Contains(const std::vector<std::string>& moves, const std::string& move) {
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}

TEST(UciSession, HandshakeNamesTheEngineAndItsOptions) {
  Conversation c;
  c.Send({"uci", "isready", "ucinewgame", "isready"});
  const std::vector<std::string> expected = {
      "id name Kalvoran Schach",
      "id author Die Kalvoran-Entwickler",
      "option name Stufe type spin default 20 min 1 max 20",
      "option name UCI_LimitStrength type check default false",
      "option name UCI_Elo type spin default " + std::to_string(kalvoran::uci::kHighestElo) + " min " +
          std::to_string(kalvoran::uci::kLowestElo) + " max " + std::to_string(kalvoran::uci::kHighestElo),
      "uciok",
      "readyok",
      "readyok",
  };
  EXPECT_EQ(c.transcript.Lines(), expected);
  // Debug output, registration and pondering do not exist here: those commands answer nothing.
  c.Send({"debug on", "register later", "ponderhit", "", "isready"});
  std::vector<std::string> more = expected;
  more.push_back("readyok");
  EXPECT_EQ(c.transcript.Lines(), more);
}

// Each bad line is answered with an info string, and the mate in one set up before it is
// still the position searched after it.
struct BadLine {
  const char* line;
  const char* reason;  // part of the info string
};

TEST(UciSession, BadInputIsExplainedAndKeepsTheLastGoodPosition) {
  const BadLine cases[] = {
      {"fly to the moon", "Unbekannter Befehl „fly“"},
      {"position fen rnbqkbnr/pppppppp/8/8 w KQkq - 0 1", "Die Stellung (FEN) ist ungültig"},
      {"position fen rnbqkXnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "„X“ ist keine Figur"},
      {"position startpos moves e2e4 e7e5 e1e3", "Zug 3 („e1e3“) ist in dieser Stellung nicht erlaubt"},
      {"position startpos moves e2e4 zz99", "Zug 2 („zz99“)"},
      {"position fen 8/P6k/8/8/8/8/6K1/8 w - - moves a7a8", "Zug 1 („a7a8“)"},
      {"position fen 8/P6k/8/8/8/8/6K1/8 w - - moves a7a8k", "Zug 1 („a7a8k“)"},
      {"position fen 7k/8/8/8/8/8/p5K1/8 b - - moves a2a1", "Zug 1 („a2a1“)"},
      {"position startpos moves e2e4q", "Zug 1 („e2e4q“)"},
      {"position somewhere", "„startpos“ oder „fen“"},
      {"position startpos e2e4", "nur „moves“"},
      {"setoption name Stufe value 21", "von 1 bis 20"},
      {"setoption name Stufe value 0", "von 1 bis 20"},
      {"setoption name UCI_Elo value 699", "UCI_Elo ist eine ganze Zahl von 700"},
      {"setoption name UCI_Elo value many", "UCI_Elo ist eine ganze Zahl"},
      {"setoption name UCI_LimitStrength value maybe", "„true“ oder „false“"},
      {"setoption name Hash value 16", "Unbekannte Option „Hash“"},
      {"setoption name Stuf value 3", "Unbekannte Option „Stuf“"},
      {"setoption Stufe 3", "braucht „name“"},
  };
  for (const BadLine& bad : cases) {
    Conversation c;
    c.Send({"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - -"});
    const std::size_t from = c.Send({bad.line});
    const auto answer = c.transcript.WaitFor("info string", from, 0ms);
    ASSERT_TRUE(answer) << bad.line;
    EXPECT_NE(answer->find(bad.reason), std::string::npos) << *answer;
    EXPECT_EQ(c.BestMoveFrom(c.Send({"go depth 1"})), "a1a8") << bad.line;
  }
}

TEST(UciSession, ANewGameBeginsAtTheStartPosition) {
  // A GUI may send "go" after "ucinewgame" without a "position" of its own.
  Conversation c;
  const std::size_t from = c.Send({"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - -", "ucinewgame", "go depth 1"});
  EXPECT_TRUE(Contains(LegalMovesOf("startpos"), c.BestMoveFrom(from)));
  // A new game ends a search still running on the old one.
  const std::size_t infinite = c.Send({"go infinite"});
  ASSERT_TRUE(c.transcript.WaitFor("info depth 1", infinite));
  c.Send({"ucinewgame"});
  EXPECT_TRUE(c.transcript.WaitFor("bestmove ", infinite, 0ms));
}

TEST(UciSession, GoWithAWordItDoesNotKnowStillAnswers) {
  Conversation c;
  const std::size_t from = c.Send({"position startpos", "go searchmoves e2e4 depth 2"});
  EXPECT_TRUE(c.transcript.WaitFor("info string „go“ kennt „searchmoves“ nicht", from, 0ms));
  EXPECT_TRUE(Contains(LegalMovesOf("startpos"), c.BestMoveFrom(from)));
  EXPECT_EQ(Field(c.transcript.LastBefore("info depth", c.transcript.Size()), "depth"), "2");
}

// The level bounds the depth of a search that names none; UCI_Elo sets the level while
// UCI_LimitStrength is on.
struct LevelCase {
  std::vector<std::string> options;
  const char* depth;
};

// Sets UCI_Elo to the measured rating of a level, plus an offset.
std::string EloOption(int level, int offset = 0) {
  return "setoption name UCI_Elo value " + std::to_string(kalvoran::uci::EloOfLevel(level) + offset);
}

TEST(UciSession, LevelsAndRatingsBoundTheDepth) {
  const std::string limit = "setoption name UCI_LimitStrength value true";
  const LevelCase cases[] = {
      {{"setoption name Stufe value 2"}, "2"},
      {{"setoption name stufe value 1"}, "1"},
      {{"setoption name Stufe value   3"}, "3"},
      {{"setoption name Stufe value 3", EloOption(1)}, "3"},  // without the limit the level holds
      {{limit, EloOption(1)}, "1"},
      {{limit, EloOption(3)}, "3"},
      {{limit, EloOption(4, -1)}, "3"},  // a rating between two levels plays at the lower one
      {{limit, EloOption(6)}, "6"},
      {{limit, "setoption name UCI_LimitStrength value false", EloOption(1)}, "8"},  // the limit taken back
      // The highest values offered are taken (after a lower one), and play as the deepest level.
      {{"setoption name Stufe value 2", "setoption name Stufe value 20"}, "8"},
      {{limit, EloOption(1), EloOption(8)}, "8"},
  };
  for (const LevelCase& level : cases) {
    Conversation c;
    for (const std::string& option : level.options) c.Send({option});
    const std::size_t from = c.Send({"position fen 4k3/8/8/3q4/4P3/8/8/4K3 w - -", "go"});
    ASSERT_FALSE(c.BestMoveFrom(from).empty());
    EXPECT_EQ(Field(c.transcript.LastBefore("info depth", c.transcript.Size()), "depth"), level.depth)
        << level.options.back();
    EXPECT_FALSE(c.transcript.WaitFor("info string", from, 0ms)) << level.options.back();
  }
}

TEST(UciSession, StopEndsAnInfiniteSearchWithALegalMove) {
  Conversation c;
  const std::string position = "fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";
  const std::size_t from = c.Send({"position " + position, "go infinite"});
  ASSERT_TRUE(c.transcript.WaitFor("info depth 3", from));
  // However long it runs, an infinite search answers only when told to stop.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(c.transcript.WaitFor("bestmove", from, 0ms));
  c.Send({"isready"});
  EXPECT_TRUE(c.transcript.WaitFor("readyok", from, 0ms));
  c.Send({"stop"});
  const auto best = c.transcript.WaitFor("bestmove ", from, 0ms);
  ASSERT_TRUE(best);
  EXPECT_TRUE(Contains(LegalMovesOf(position), best->substr(9))) << *best;
  // The answer is the move of the last finished iteration.
  const std::string lastInfo = c.transcript.LastBefore("info depth", c.transcript.Size());
  EXPECT_EQ(ucitest::LineOf(lastInfo).substr(0, best->size() - 9), best->substr(9));
}

TEST(UciSession, StoppedAtOnceItStillAnswersALegalMove) {
  for (const char* position : {"startpos", "fen 8/P6k/8/8/8/8/6Kp/8 w - -", "fen 4k3/8/8/8/8/8/8/4K2R b K -"}) {
    Conversation c;
    const std::size_t from = c.Send({std::string("position ") + position, "go infinite", "stop"});
    EXPECT_TRUE(Contains(LegalMovesOf(position), c.BestMoveFrom(from))) << position;
  }
}

TEST(UciSession, StoppedBeforeTheFirstIterationEndsItAnswersTheFirstLegalMove) {
  // Crowded with queens, the capture search keeps the first iteration busy for a long time.
  const std::string position = "fen kqqqqqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQQQQK w - -";
  Conversation c;
  const std::size_t from = c.Send({"position " + position, "go infinite"});
  std::this_thread::sleep_for(100ms);
  c.Send({"stop"});
  EXPECT_EQ(c.transcript.Lines(), (std::vector<std::string>{"bestmove " + LegalMovesOf(position).front()}));
  // Under a move time the same answer comes in time.
  const std::size_t timed = c.Send({"go movetime 100"});
  EXPECT_EQ(c.BestMoveFrom(timed), LegalMovesOf(position).front());
  EXPECT_EQ(c.transcript.Size(), from + 2);
}

TEST(UciSession, QuitDuringASearchEndsItPromptly) {
  Conversation c;
  c.Send({"position startpos", "go infinite"});
  ASSERT_TRUE(c.transcript.WaitFor("info depth 2"));
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_FALSE(c.session.Handle("quit"));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
}

TEST(UciSession, NoLegalMoveAnswersTheNullMove) {
  struct Ended {
    const char* position;
    const char* info;
  };
  for (const Ended& ended : {Ended{"fen 7k/5Q2/6K1/8/8/8/8/8 b - -", "info depth 0 score cp 0"},
                             Ended{"fen 7k/6Q1/6K1/8/8/8/8/8 b - -", "info depth 0 score mate 0"},
                             Ended{"fen k7/8/8/8/8/8/5q2/7K w - -", "info depth 0 score cp 0"},
                             Ended{"fen 8/8/8/8/8/6k1/6q1/7K w - -", "info depth 0 score mate 0"}}) {
    Conversation c;
    const std::size_t from = c.Send({std::string("position ") + ended.position, "go depth 3"});
    EXPECT_EQ(c.BestMoveFrom(from), "0000");
    EXPECT_EQ(c.transcript.Lines().at(from), ended.info);
  }
}

// A pawn of either colour on its last rank promotes to the piece the move names.
TEST(UciSession, PromotionsOfBothColoursTakeTheirPiece) {
  for (const char* position :
       {"fen 7k/P7/8/8/8/8/6K1/8 w - - moves a7a8q", "fen 7k/8/8/8/8/8/p5K1/8 b - - moves a2a1n"}) {
    Conversation c;
    const std::size_t from = c.Send({std::string("position ") + position, "go depth 1"});
    EXPECT_FALSE(c.transcript.WaitFor("info string", from, 0ms)) << position;
    EXPECT_TRUE(Contains(LegalMovesOf(position), c.BestMoveFrom(from))) << position;
  }
  // The legal moves the engine may fall back on name each of the four pieces, never none.
  for (const auto& [position, move] :
       {std::pair{"fen 7k/P7/8/8/8/8/6K1/8 w - -", "a7a8"}, std::pair{"fen 7k/8/8/8/8/8/p5K1/8 b - -", "a2a1"}}) {
    const std::vector<std::string> moves = LegalMovesOf(position);
    for (const char piece : {'q', 'r', 'b', 'n'}) EXPECT_TRUE(Contains(moves, move + std::string(1, piece))) << move;
    EXPECT_FALSE(Contains(moves, move)) << position;
  }
}

// The moves the engine may fall back on, in the board's order from a8 to h1: by from-square,
// then by to-square, a promotion once for each piece, queen first.
TEST(UciSession, LegalMovesGoFromA8ToH1) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"fen k7/8/8/8/8/8/6K1/8 b - -", {"a8b8", "a8a7", "a8b7"}},
      {"fen k7/8/8/8/8/8/8/7K w - -", {"h1g2", "h1h2", "h1g1"}},
      {"fen k7/8/8/8/8/8/6K1/8 w - -", {"g2f3", "g2g3", "g2h3", "g2f2", "g2h2", "g2f1", "g2g1", "g2h1"}},
      {"fen 7k/P7/8/8/8/8/8/K7 w - -", {"a7a8q", "a7a8r", "a7a8b", "a7a8n", "a1a2", "a1b2", "a1b1"}},
  };
  for (const auto& [position, moves] : cases) EXPECT_EQ(LegalMovesOf(position), moves) << position;
}

TEST(UciSession, AGameThatRepeatsItselfPlaysOn) {
  // The start position stands for the third time after eight plies; the GUI plays on, after
  // another move or from that very position.
  for (const std::string moves : {"startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 e2e4",
                                  "startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8"}) {
    Conversation c;
    const std::size_t from = c.Send({"position " + moves, "go depth 2"});
    EXPECT_FALSE(c.transcript.WaitFor("info string", from, 0ms)) << moves;
    EXPECT_TRUE(Contains(LegalMovesOf(moves), c.BestMoveFrom(from))) << moves;
    EXPECT_EQ(LegalMovesOf(moves).size(), 20U) << moves;
  }
}

// Counts the flushes of the output.
struct FlushCountingBuffer : std::stringbuf {
  int flushes = 0;
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

TEST(UciSession, OnlyTheWriterFlushesTheOutput) {
  // A GUI's pipe comes as std::cin tied to std::cout, so each read would flush the output from
  // the reading thread while the search thread writes to it. Under load such a flush sent a
  // finished search's "bestmove" a second time, taken as the answer to the next "go".
  FlushCountingBuffer buffer;
  std::ostream out(&buffer);
  std::istringstream in("isready\nposition startpos\ngo depth 2\nisready\nquit\n");
  in.tie(&out);
  EXPECT_EQ(kalvoran::uci::RunUci(in, out), 0);
  const std::string text = buffer.str();
  EXPECT_EQ(buffer.flushes, std::count(text.begin(), text.end(), '\n')) << text;
}

TEST(UciSession, RunsOverStreamsUntilQuitOrTheEndOfInput) {
  // At the end of the input a search with limits runs to its end.
  std::istringstream ended("uci\nposition startpos moves e2e4\ngo depth 3\n");
  std::ostringstream out;
  EXPECT_EQ(kalvoran::uci::RunUci(ended, out), 0);
  EXPECT_NE(out.str().find("info depth 3 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\nbestmove "), std::string::npos) << out.str();

  // Lines after "quit" are not read; Windows line ends are no fault.
  std::istringstream quit("isready\r\nquit\r\nisready\r\n");
  std::ostringstream quitOut;
  EXPECT_EQ(kalvoran::uci::RunUci(quit, quitOut), 0);
  EXPECT_EQ(quitOut.str(), "readyok\n");

  // An infinite search is stopped at the end of the input, and still answers.
  std::istringstream endless("position startpos\ngo infinite\n");
  std::ostringstream endlessOut;
  EXPECT_EQ(kalvoran::uci::RunUci(endless, endlessOut), 0);
  EXPECT_NE(endlessOut.str().find("bestmove "), std::string::npos) << endlessOut.str();
}

}  // namespace

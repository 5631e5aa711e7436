// The result of a game as data: who won or that it is drawn, and every reason that holds.
#include <gtest/gtest.h>

#include <ostream>

#include "board/rules/ChessGame.h"
#include "board/rules/GameResult.h"
#include "tests/rules/GameSetup.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {

void PrintTo(const GameResult& result, std::ostream* os) {
  static const char* const kOutcomes[] = {"none", "White wins", "Black wins", "drawn"};
  *os << kOutcomes[static_cast<int>(result.Outcome())];
  for (const auto& [reason, name] : {std::pair{EndReason::Mate, "mate"},
                                     {EndReason::Stalemate, "stalemate"},
                                     {EndReason::InsufficientMaterial, "material"},
                                     {EndReason::ThreefoldRepetition, "repetition"}})
    if (result.Has(reason)) *os << " + " << name;
}

namespace {

using testing::Play;
using testing::SetUpFen;

GameResult Mate(bool whiteWins) {
  GameResult result;
  result.AddMate(whiteWins);
  return result;
}

GameResult Draw(std::initializer_list<EndReason> reasons) {
  GameResult result;
  for (EndReason reason : reasons) result.AddDraw(reason);
  return result;
}

GameResult MateWithTooLittleMaterial() {
  GameResult result = Mate(true);
  result.AddDraw(EndReason::InsufficientMaterial);
  return result;
}

const std::vector<std::string> kKnightDance = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"};

struct ResultCase {
  const char* name;
  const char* fen;
  std::vector<std::string> moves;  // the last one is judged
  GameResult expected;
};

const ResultCase kCases[] = {
    {"plain move", "startpos", {"e2e4"}, GameResult()},
    {"check only", "4k3/8/8/8/8/8/8/R3K3 w - -", {"a1a8"}, GameResult()},
    {"mate by White", "6k1/5ppp/8/8/8/8/8/R5K1 w - -", {"a1a8"}, Mate(true)},
    {"mate by Black", "startpos", {"f2f3", "e7e5", "g2g4", "d8h4"}, Mate(false)},
    {"stalemate", "k7/8/8/1Q6/8/8/8/7K w - -", {"b5b6"}, Draw({EndReason::Stalemate})},
    {"bare kings", "k7/8/8/8/8/8/1r6/K7 w - -", {"a1b2"}, Draw({EndReason::InsufficientMaterial})},
    {"king and bishop against king", "k7/8/8/8/8/8/1r6/K1B5 w - -", {"c1b2"}, Draw({EndReason::InsufficientMaterial})},
    {"king and knight against king and knight",
     "kn6/8/8/8/8/8/1r6/K2N4 w - -",
     {"a1b2"},
     Draw({EndReason::InsufficientMaterial})},
    {"mate with too little material", "k7/8/1KN1N3/8/8/8/8/8 w - -", {"e6c7"}, MateWithTooLittleMaterial()},
    {"stalemate with too little material",
     "k7/8/1K6/8/8/8/8/2B5 w - -",
     {"c1f4"},
     Draw({EndReason::Stalemate, EndReason::InsufficientMaterial})},
    {"threefold repetition", "startpos", kKnightDance, Draw({EndReason::ThreefoldRepetition})},
};

TEST(GameResult, OfTheLastMove) {
  for (const ResultCase& c : kCases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    Play(game, c.moves);
    EXPECT_EQ(game.Result(), c.expected) << c.name;
  }
}

TEST(GameResult, MateDecidesAndEveryDrawReasonCounts) {
  const GameResult both = MateWithTooLittleMaterial();
  EXPECT_EQ(both.Outcome(), GameOutcome::WhiteWins);
  EXPECT_TRUE(both.Has(EndReason::Mate));
  EXPECT_TRUE(both.HasDrawReason());
  EXPECT_FALSE(Mate(false).HasDrawReason());
  EXPECT_EQ(Mate(false).Outcome(), GameOutcome::BlackWins);
  EXPECT_EQ(Draw({EndReason::ThreefoldRepetition}).Outcome(), GameOutcome::Drawn);
  EXPECT_FALSE(GameResult().IsOver());
}

// Records the game-end notification beside the other calls, with the result it carried and
// the result the game showed when its first end event went out.
class EndRecorder : public testing::RecordingObserver {
 public:
  explicit EndRecorder(const ChessGame& game) : game_(game) {}
  std::vector<GameResult> ended;
  GameResult atMate;

  void GameEnded(const GameResult& result) override {
    calls.push_back("GameEnded");
    ended.push_back(result);
  }
  void OnMate(Square f, Square t) override {
    atMate = game_.Result();
    RecordingObserver::OnMate(f, t);
  }

 private:
  const ChessGame& game_;
};

// Once per ending move, after every other end event and just before OnPaint; a move that ends
// nothing says nothing.
TEST(GameResult, GameEndedFollowsTheEndEventsOfEveryEndingMove) {
  for (const ResultCase& c : kCases) {
    ChessGame game;
    EndRecorder observer(game);
    game.SetObserver(&observer);
    SetUpFen(game, c.fen);
    Play(game, std::vector<std::string>(c.moves.begin(), c.moves.end() - 1));
    observer.calls.clear();
    Play(game, {c.moves.back()});
    if (!c.expected.IsOver()) {
      EXPECT_TRUE(observer.ended.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(observer.ended.size(), 1u) << c.name;
    EXPECT_EQ(observer.ended[0], c.expected) << c.name;
    ASSERT_GE(observer.calls.size(), 2u) << c.name;
    EXPECT_EQ(observer.calls[observer.calls.size() - 2], "GameEnded") << c.name;
    EXPECT_EQ(observer.calls.back(), "OnPaint") << c.name;
  }
}

TEST(GameResult, CompleteWhenTheMateIsAnnouncedAndKeptWithoutAMateHandler) {
  ChessGame game;
  EndRecorder observer(game);
  game.SetObserver(&observer);
  SetUpFen(game, "k7/8/1KN1N3/8/8/8/8/8 w - -");
  Play(game, {"e6c7"});
  EXPECT_EQ(observer.atMate, MateWithTooLittleMaterial());

  observer.mateHandler = false;
  SetUpFen(game, "startpos");
  Play(game, {"f2f3", "e7e5", "g2g4", "d8h4"});
  EXPECT_EQ(game.Result(), Mate(false));
}

// The result belongs to the position shown: navigation brings back what each recorded
// position had, and a position set by hand has none.
TEST(GameResult, FollowsTheShownPosition) {
  ChessGame game;
  SetUpFen(game, "k7/8/8/8/8/8/1r6/K1B5 w - -");
  Play(game, {"c1b2", "a8b8", "b2c3"});  // too little material from the first move on
  const GameResult material = Draw({EndReason::InsufficientMaterial});
  ASSERT_TRUE(game.StepBack());
  EXPECT_EQ(game.Result(), material);
  ASSERT_TRUE(game.GoToMove(1, true));  // the position set up by hand
  EXPECT_EQ(game.Result(), GameResult());
  ASSERT_TRUE(game.StepForward());
  EXPECT_EQ(game.Result(), material);

  SetUpFen(game, "startpos");
  Play(game, {"f2f3", "e7e5", "g2g4", "d8h4"});
  ASSERT_TRUE(game.StepBack());
  EXPECT_EQ(game.Result(), GameResult());
  ASSERT_TRUE(game.StepForward());
  EXPECT_EQ(game.Result(), Mate(false));
  game.SetWhiteToMove(false);
  EXPECT_EQ(game.Result(), GameResult());

  Play(game, {"e5e4"});  // Black moves on from a hand-made position: its entry keeps no result
  ASSERT_TRUE(game.StepBack());
  EXPECT_EQ(game.Result(), GameResult());

  Play(game, {"e5e4"});
  game.SetPosition("init");
  EXPECT_EQ(game.Result(), GameResult());
  game.NewGame();
  EXPECT_EQ(game.Result(), GameResult());
}

}  // namespace
}  // namespace kalvoran::rules

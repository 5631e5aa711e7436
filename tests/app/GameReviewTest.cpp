// The game review without a window: the evaluation of every position exactly as
// `schach-tool search` gives it, on a thread of its own and delivered on the main thread; the
// marks from the scores; the notes for the PGN.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/aids/GameReview.h"
#include "app/aids/GameReviewSearch.h"
#include "board/notation/Fen.h"
#include "tests/app/SearchThreadTesting.h"
#include "tools/Commands.h"

namespace kalvoran::app {
namespace {

using testing::App;

void Pump(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

rules::ChessGame GameOf(const std::vector<std::string>& moves, const char* fen = "startpos") {
  std::string error;
  const auto start = notation::ParseFen(fen, error);
  EXPECT_TRUE(start) << error;
  rules::ChessGame game;
  notation::SetUpGame(game, *start);
  for (const std::string& move : moves) {
    const rules::Move m{rules::ParseSquare(move.substr(0, 2)), rules::ParseSquare(move.substr(2, 2)),
                        move.size() > 4 ? move[4] : '\0'};
    EXPECT_TRUE(notation::PlayMove(game, m)) << move;
  }
  return game;
}

// The score `schach-tool search DEPTH FEN` prints.
int ToolScore(const notation::FenPosition& position, int depth) {
  std::ostringstream out, err;
  EXPECT_EQ(tool::RunSearch({std::to_string(depth), notation::WriteFen(position)}, out, err), 0) << err.str();
  std::istringstream line(out.str());
  std::string word;
  while (line >> word && word != "score") {}
  int score = 0;
  line >> score;
  return score;
}

// Short games with a capture, castling, a promotion and a mate at the end: every position's
// score is the tool's, in order, and the progress counts up to the last.
TEST(GameReviewSearch, EveryPositionScoresAsTheTool) {
  App();
  const struct {
    const char* fen;
    std::vector<std::string> moves;
    int depth;
  } cases[] = {
      {"startpos", {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1", "f6e4", "f1e1", "d7d5"}, 3},
      {"8/1P5k/8/8/8/8/5q2/K7 w - -", {"b7b8q", "f2f1"}, 2},  // a promotion
      {"startpos", {"f2f3", "e7e5", "g2g4", "d8h4"}, 2},      // a mate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const ReviewedRecord record = ReviewedRecord::Of(GameOf(c.moves, c.fen));
    ASSERT_EQ(record.positions.size(), c.moves.size() + 1);
    GameReviewSearch search;
    std::vector<int> progress;
    std::optional<std::vector<int>> scores;
    search.Start(
        record.positions, c.depth,
        [&](int done, int total) {
          EXPECT_EQ(QThread::currentThread(), App().thread());
          EXPECT_EQ(total, static_cast<int>(record.positions.size()));
          progress.push_back(done);
        },
        [&](const std::vector<int>& found) { scores = found; });
    Pump([&] { return scores.has_value(); }, 60000);
    ASSERT_TRUE(scores);
    EXPECT_FALSE(search.Running());
    std::vector<int> expected;
    for (const auto& position : record.positions) expected.push_back(ToolScore(position, c.depth));
    EXPECT_EQ(*scores, expected);
    ASSERT_EQ(progress.size(), record.positions.size());
    EXPECT_EQ(progress.back(), static_cast<int>(record.positions.size()));
  }
}

// Cancelled, restarted or destroyed in the middle of a deep search: nothing of the dropped
// review arrives, and the search thread has ended when Cancel returns.
TEST(GameReviewSearch, ACancelledReviewDeliversNothing) {
  App();
  const ReviewedRecord record =
      ReviewedRecord::Of(GameOf({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6"}));
  int deliveries = 0;
  {
    GameReviewSearch search;
    search.Start(
        record.positions, 8, [&](int, int) { ++deliveries; }, [&](const std::vector<int>&) { ++deliveries; });
    search.Cancel();
    EXPECT_FALSE(search.Running());
    std::optional<std::vector<int>> shallow;
    search.Start(
        record.positions, 8, [&](int, int) { ++deliveries; }, [&](const std::vector<int>&) { ++deliveries; });
    search.Start(record.positions, 1, nullptr, [&](const std::vector<int>& found) { shallow = found; });
    Pump([&] { return shallow.has_value(); }, 30000);
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->size(), record.positions.size());
    search.Start(
        record.positions, 8, [&](int, int) { ++deliveries; }, [&](const std::vector<int>&) { ++deliveries; });
  }  // destroyed while searching
  Pump([] { return false; }, 100);
  EXPECT_EQ(deliveries, 0);
}

TEST(GameReview, WhiteViewIsCutAndMatesStandAtTheCut) {
  EXPECT_EQ(WhiteView(35, true, 1000), 35);
  EXPECT_EQ(WhiteView(35, false, 1000), -35);
  EXPECT_EQ(WhiteView(9999, true, 1000), 1000);     // White mates
  EXPECT_EQ(WhiteView(-10000, false, 1000), 1000);  // Black is mated
  EXPECT_EQ(WhiteView(-1450, true, 1000), -1000);
}

// The mover's loss decides: over 1 pawn "?", over 3 "??"; exactly 1 or 3 pawns is not yet.
TEST(GameReview, MarksByWhatTheMoverLost) {
  const ReviewedRecord record = ReviewedRecord::Of(GameOf({"e2e4", "e7e5", "d1h5", "b8c6", "h5f7", "e8f7", "g1f3"}));
  //                  start  e4    e5    Qh5   Nc6   Qxf7+  Kxf7  Nf3
  const std::vector<int> scores = {20, 30, 30, -70, -70, -1000, -1000, -1301};
  const GameReviewResult review = ReviewOf(record, scores);
  EXPECT_EQ(review.whiteScores, scores);
  EXPECT_EQ(review.marks, (std::vector<MoveMark>{MoveMark::None, MoveMark::None, MoveMark::None, MoveMark::None,
                                                 MoveMark::Blunder, MoveMark::None, MoveMark::Blunder}));
  const GameReviewResult gentler = ReviewOf(record, {20, 30, 30, -71, -71, -370, -370, -470});
  EXPECT_EQ(gentler.marks, (std::vector<MoveMark>{MoveMark::None, MoveMark::None, MoveMark::Mistake, MoveMark::None,
                                                  MoveMark::Mistake, MoveMark::None, MoveMark::None}));
  // Black's move that lets White gain is Black's loss.
  const GameReviewResult black = ReviewOf(record, {0, 0, 150, 150, 150, 150, 150, 150});
  EXPECT_EQ(black.marks[1], MoveMark::Mistake);
  // Exactly three pawns lost is a mistake, not yet a blunder.
  const GameReviewResult three = ReviewOf(record, {20, 30, 30, 30, 30, -270, -270, -270});
  EXPECT_EQ(three.marks[4], MoveMark::Mistake);
}

TEST(GameReview, TextsAndNotes) {
  EXPECT_EQ(PawnsText(35), "+0,35");
  EXPECT_EQ(PawnsText(-300), "-3,00");
  EXPECT_EQ(PawnsText(0), "0,00");
  EXPECT_EQ(PawnsText(1000), "+10,00");
  EXPECT_EQ(MarkText(MoveMark::Mistake), "?");
  EXPECT_EQ(MarkText(MoveMark::Blunder), "??");
  EXPECT_EQ(MarkText(MoveMark::None), "");
  GameReviewResult review;
  review.whiteScores = {20, -150, -140, -560};
  review.marks = {MoveMark::Mistake, MoveMark::None, MoveMark::Blunder};
  EXPECT_EQ(ReviewNotes(review),
            (std::vector<notation::MoveNote>{{{2}, "Bewertung -1,50"}, {}, {{4}, "Bewertung -5,60"}}));
}

// A game changed since its review is no longer the same game: a move more, another move, or
// another start.
TEST(GameReview, SameGameComparesStartAndMoves) {
  const ReviewedRecord record = ReviewedRecord::Of(GameOf({"e2e4", "e7e5"}));
  EXPECT_TRUE(record.SameGame(ReviewedRecord::Of(GameOf({"e2e4", "e7e5"}))));
  EXPECT_FALSE(record.SameGame(ReviewedRecord::Of(GameOf({"e2e4", "e7e5", "g1f3"}))));
  EXPECT_FALSE(record.SameGame(ReviewedRecord::Of(GameOf({"e2e4", "e7e6"}))));
  EXPECT_FALSE(record.SameGame(ReviewedRecord::Of(GameOf({}))));
  EXPECT_FALSE(record.SameGame(
      ReviewedRecord::Of(GameOf({"e2e4", "e7e5"}, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq -"))));
  // Starts with the same pieces that differ in one thing only: the side to move, a castling right,
  // the en-passant square.
  const std::string placement = "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR ";
  const std::pair<const char*, const char*> pairs[] = {
      {"w KQkq -", "b KQkq -"}, {"b KQkq d3", "b KQk d3"}, {"b KQkq d3", "b KQkq -"}};
  for (const auto& [one, other] : pairs) {
    const ReviewedRecord a = ReviewedRecord::Of(GameOf({}, (placement + one).c_str()));
    EXPECT_TRUE(a.SameGame(ReviewedRecord::Of(GameOf({}, (placement + one).c_str())))) << one;
    EXPECT_FALSE(a.SameGame(ReviewedRecord::Of(GameOf({}, (placement + other).c_str())))) << one << " / " << other;
  }
}

}  // namespace
}  // namespace kalvoran::app

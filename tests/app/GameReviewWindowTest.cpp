// "Partie auswerten" in the window: the progress, the plot and the marks in the move list, the
// jumps from a point or a marked move, cancelling, and the marks written into the PGN.
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "app/games/Autosave.h"
#include "engine/ChessEngine.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

// 4. Bxf7+ gives a bishop for a pawn ("?"), 5... Qg5 gives the queen away ("??").
const char* const kBlunderGame =
    "[Event \"Blunder\"]\n[Result \"*\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Bxf7+ Kxf7 5. Nc3 Qg5 6. Nxg5+ *\n";
constexpr int kMistakeMove = 6;  // the half-move index (from 0) of 4. Bxf7+
constexpr int kBlunderMove = 9;  // … of 5... Qg5
constexpr int kLevel = 2;

class GameReviewWindowTest : public WindowTest {
 protected:
  void OpenGame(const char* pgn) {
    Create();
    ui().SpinEdit1->setValue(kLevel);
    const QString path = programDir.path() + "/partie.pgn";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pgn);
    file.close();
    ASSERT_TRUE(form->OpenGameFile(path));
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(name); }
  QProgressDialog* Progress() const { return form->findChild<QProgressDialog*>("ReviewProgress"); }
  void Review() {
    Item("PartieAuswerten1")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return form->CurrentReview() != nullptr; }));
  }
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < ui().ListBox1->count(); ++i) lines << ui().ListBox1->item(i)->text();
    return lines;
  }
  // The move list of the blunder game as the review marks it: "?" and "??" after their lines.
  static QStringList Marked(QStringList lines) {
    lines[kMistakeMove] += "  ?";
    lines[kBlunderMove] += "  ??";
    return lines;
  }
  QStringList PlainLines() const {
    QStringList lines;
    board().GetMoveList(lines);
    return lines;
  }
  // The engine's score for the position on the board, from White's view and cut as the plot is.
  int ToolScore(int depth) const {
    const auto& game = board().Game();
    auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
    engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                         kalvoran::rules::SquareIndex(game.EnPassant()), depth);
    return WhiteView(engine->RootScore, game.WhiteToMove(), ReviewLimits{}.clip);
  }
};

// The marked moves say "?" and "??" after their lines; every other line is as always. The plot
// shows the scores the engine gives each position at the level, with the marked points red.
TEST_F(GameReviewWindowTest, PlotAndMarksAfterPartieAuswerten) {
  OpenGame(kBlunderGame);
  const QStringList plain = Lines();
  ASSERT_EQ(plain.size(), 11);
  Review();
  EXPECT_EQ(Lines(), Marked(plain));
  EXPECT_EQ(ui().ListBox1->item(kBlunderMove)->data(Qt::AccessibleTextRole).toString().right(15), ", grober Fehler");

  EvaluationPlot* plot = form->ReviewPlot();
  ASSERT_TRUE(plot);
  EXPECT_TRUE(plot->window()->isVisible());
  const GameReviewResult& review = *form->CurrentReview();
  ASSERT_EQ(review.whiteScores.size(), 12u);
  // Each line's tip gives the evaluation after its move.
  for (int line = 0; line < 11; ++line)
    EXPECT_EQ(ui().ListBox1->item(line)->toolTip(),
              "Bewertung danach: " + PawnsText(review.whiteScores[static_cast<std::size_t>(line) + 1]))
        << line;
  for (int position = 0; position < 12; ++position) {
    SCOPED_TRACE(position);
    ASSERT_TRUE(position == 0 ? board().GoToMove(1, true) : board().GoToMove(position / 2 + 1, position % 2 == 0));
    EXPECT_EQ(review.whiteScores[static_cast<std::size_t>(position)], ToolScore(kLevel));
  }
  // A picture for a person to look at, where one is asked for.
  if (const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR"); !dir.isEmpty())
    plot->window()->grab().save(dir + "/partie-auswerten.png");
  const QImage picture = plot->grab().toImage();
  const QPoint blunder = plot->PointOf(kBlunderMove + 1).toPoint() * picture.devicePixelRatio();
  EXPECT_EQ(picture.pixelColor(blunder), QColor(192, 0, 0));
  const QPoint mistake = plot->PointOf(kMistakeMove + 1).toPoint() * picture.devicePixelRatio();
  EXPECT_EQ(picture.pixelColor(mistake), QColor(205, 110, 0));
}

// A click on a point of the plot shows that position, as a click on its list line does; a
// click on a marked line jumps there too and the marks stay.
TEST_F(GameReviewWindowTest, ClickOnAPointOrAMarkedMoveJumps) {
  OpenGame(kBlunderGame);
  Review();
  EvaluationPlot* plot = form->ReviewPlot();
  const QStringList marked = Lines();
  const struct {
    int position;
    int currentMove;
    bool whiteToMove;
  } points[] = {{kBlunderMove + 1, 6, true}, {0, 1, true}, {kMistakeMove + 1, 4, false}, {11, 6, false}};
  for (const auto& point : points) {
    SCOPED_TRACE(point.position);
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->PointOf(point.position).toPoint());
    EXPECT_EQ(plot->Current(), point.position);
    EXPECT_EQ(board().CurrentMove(), point.currentMove);
    EXPECT_EQ(board().WhiteToMove(), point.whiteToMove);
    EXPECT_EQ(Lines(), marked);
  }
  // From the keyboard: one point back, to the blunder, which the point's description names.
  plot->setFocus();
  QTest::keyClick(plot, Qt::Key_Left);
  EXPECT_EQ(plot->Current(), 10);
  EXPECT_EQ(board().CurrentMove(), 6);
  EXPECT_TRUE(board().WhiteToMove());
  const std::vector<int>& scores = form->CurrentReview()->whiteScores;
  EXPECT_EQ(plot->accessibleDescription(), "Nach Halbzug 10: " + PawnsText(scores[10]) + " ??");
  QTest::keyClick(plot, Qt::Key_Home);
  EXPECT_EQ(plot->Current(), 0);
  EXPECT_EQ(plot->accessibleDescription(), "Anfangsstellung: " + PawnsText(scores[0]));
  EXPECT_EQ(board().CurrentMove(), 1);
  EXPECT_TRUE(board().WhiteToMove());
  QTest::keyClick(plot, Qt::Key_Left);
  EXPECT_EQ(plot->Current(), 0) << "the start is the first point";
  QTest::keyClick(plot, Qt::Key_Right);
  EXPECT_EQ(plot->Current(), 1);
  EXPECT_EQ(plot->accessibleDescription(), "Nach Halbzug 1: " + PawnsText(scores[1]));
  QTest::keyClick(plot, Qt::Key_End);
  EXPECT_EQ(plot->Current(), 11);
  QTest::keyClick(plot, Qt::Key_Right);
  EXPECT_EQ(plot->Current(), 11);
  EXPECT_EQ(board().CurrentMove(), 6);
  EXPECT_FALSE(board().WhiteToMove());

  QListWidgetItem* line = ui().ListBox1->item(kMistakeMove);
  QTest::mouseClick(ui().ListBox1->viewport(), Qt::LeftButton, {}, ui().ListBox1->visualItemRect(line).center());
  EXPECT_EQ(board().CurrentMove(), 4);
  EXPECT_FALSE(board().WhiteToMove());
  EXPECT_EQ(Lines(), marked);
  // Stepping through the game refills the list: the marks come with it.
  form->ButtonBackClick();
  form->ButtonForwardClick();
  EXPECT_EQ(Lines(), marked);
  EXPECT_NE(form->CurrentReview(), nullptr);
}

// A game that Black began lists an empty line for White's first move: the marks sit on the lines
// of their moves all the same, and the plot's first points show the start and Black's first move.
TEST_F(GameReviewWindowTest, AGameBlackBeganIsMarkedAndJumpedToOnItsOwnLines) {
  OpenGame(
      "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n\n"
      "1... e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Bxf7+ Kxf7 5. Nc3 Qg5 6. Nxg5+ *\n");
  const QStringList plain = Lines();
  ASSERT_EQ(plain.size(), 11);
  Review();
  // The same moves as in the game from the start, on the same lines.
  EXPECT_EQ(Lines(), Marked(plain));
  EvaluationPlot* plot = form->ReviewPlot();
  const struct {
    int position;
    int currentMove;
    bool whiteToMove;
  } points[] = {{kBlunderMove, 6, true}, {0, 1, false}, {1, 2, true}};
  for (const auto& point : points) {
    SCOPED_TRACE(point.position);
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->PointOf(point.position).toPoint());
    EXPECT_EQ(board().CurrentMove(), point.currentMove);
    EXPECT_EQ(board().WhiteToMove(), point.whiteToMove);
  }
}

// "Abbrechen" stops the engine at once: no marks, no plot, and none come later.
TEST_F(GameReviewWindowTest, CancelLeavesTheListAsItWas) {
  OpenGame(kBlunderGame);
  ui().SpinEdit1->setValue(8);
  const QStringList plain = Lines();
  Item("PartieAuswerten1")->trigger();
  const QPointer<QProgressDialog> progress = Progress();
  ASSERT_TRUE(progress);
  EXPECT_TRUE(progress->isVisible());
  QPushButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(progress && progress->isVisible());
  EXPECT_EQ(form->CurrentReview(), nullptr);
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(form->CurrentReview(), nullptr);
  EXPECT_EQ(Lines(), plain);
}

// A new move or a new game takes the marks and the plot away.
TEST_F(GameReviewWindowTest, MarksVanishWhenTheGameChanges) {
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a move", [this] { ASSERT_TRUE(Play(Square::F7, Square::E8)); }},
      {"a move from an earlier position",
       [this] {
         form->ListBox1Click(kMistakeMove - 1);
         ASSERT_TRUE(Play(Square::D2, Square::D3));
       }},
      {"a new game", [this] { form->ButtonnewClick(); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    OpenGame(kBlunderGame);
    Review();
    change.change();
    EXPECT_EQ(form->CurrentReview(), nullptr);
    EXPECT_EQ(Lines(), PlainLines());
    EXPECT_FALSE(form->ReviewPlot()->window()->isVisible());
  }
}

// With "Bewertung in Partie übernehmen" the marked moves go into the PGN with $2 or $4 and the
// evaluation after them, and come back from it; without it the PGN is as always.
TEST_F(GameReviewWindowTest, MarksGoIntoThePgnWhenAsked) {
  OpenGame(kBlunderGame);
  const QByteArray plain = form->CurrentGamePgn();
  Review();
  EXPECT_EQ(form->CurrentGamePgn(), plain);
  Item("BewertungInPartie1")->trigger();
  // Read as one line: where the movetext wraps does not matter here.
  const QByteArray noted = form->CurrentGamePgn().replace('\n', ' ');
  const GameReviewResult& review = *form->CurrentReview();
  const std::string mistake =
      "4. Bxf7+ $2 {Bewertung " + PawnsText(review.whiteScores[kMistakeMove + 1]).toStdString() + "}";
  const std::string blunder =
      "Qg5 $4 {Bewertung " + PawnsText(review.whiteScores[kBlunderMove + 1]).toStdString() + "}";
  EXPECT_NE(noted.toStdString().find(mistake), std::string::npos) << noted.toStdString();
  EXPECT_NE(noted.toStdString().find(blunder), std::string::npos) << noted.toStdString();
  const auto games = kalvoran::notation::ReadPgn(noted.toStdString());
  ASSERT_EQ(games.size(), 1u);
  // Read back, the notes end with the last marked move.
  std::vector<kalvoran::notation::MoveNote> expected = ReviewNotes(review);
  expected.resize(kBlunderMove + 1);
  EXPECT_EQ(std::get<kalvoran::notation::PgnGame>(games[0]).notes, expected);
}

TEST_F(GameReviewWindowTest, TheKeptGameFollowsTheMarksChoice) {
  const auto newestKept = [] {
    const std::vector<KeptGame> games = Autosave().Games();
    if (games.empty()) return QByteArray();
    QFile file(games.front().path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  OpenGame(kBlunderGame);
  Item("BewertungInPartie1")->trigger();  // asked for before the review: the review keeps them
  Review();
  EXPECT_TRUE(newestKept().contains("$4 {Bewertung")) << newestKept().toStdString();
  Item("BewertungInPartie1")->trigger();  // and taken out again at once
  EXPECT_FALSE(newestKept().contains("{Bewertung")) << newestKept().toStdString();
}

// A school may withhold the review and fix whether its marks go into the PGN.
TEST_F(GameReviewWindowTest, TheSchoolMayWithholdIt) {
  const QString folder = systemConfig.path() + "/kalvoran";
  QDir().mkpath(folder);
  QFile file(folder + "/schach.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[schule]\ngesperrt=Hilfen\n[Hilfen]\nPartieAuswerten=false\n");
  file.close();
  Create();
  EXPECT_FALSE(Item("PartieAuswerten1")->isEnabled());
  EXPECT_FALSE(Item("BewertungInPartie1")->isEnabled());
  EXPECT_FALSE(Item("BewertungInPartie1")->isChecked());
}

// The points go from the start at the left edge of the plot to the last position at its right
// edge, a score of the clip at the top edge and of minus the clip at the bottom; below the zero
// line, where Black stands better, the plot is grey.
TEST(EvaluationPlotTest, PointsSpanThePlotWhiteAboveBlackBelow) {
  EvaluationPlot plot;
  plot.resize(400, 200);  // the plot inside: 34 to 388 across, 10 to 178 down
  GameReviewResult review;
  review.whiteScores = {0, 500, -250, -500};
  review.marks.assign(3, MoveMark::None);
  plot.SetReview(review, 500);
  EXPECT_EQ(plot.PointOf(0), QPointF(34, 94));
  EXPECT_EQ(plot.PointOf(1), QPointF(152, 10));
  EXPECT_EQ(plot.PointOf(2), QPointF(270, 136));
  EXPECT_EQ(plot.PointOf(3), QPointF(388, 178));
  const QImage picture = plot.grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  EXPECT_EQ(picture.pixelColor((QPointF(380, 30) * ratio).toPoint()), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor((QPointF(380, 160) * ratio).toPoint()), QColor(236, 236, 236));
}
}  // namespace
}  // namespace kalvoran::app::testing

// "Hi&lfen → &Analyse": off at first and unseen; once opened, a tool window beside the main
// window whose lines equal `schach-tool search` depth by depth, which starts again at every
// move and step through the game, and which stops its search at once when it is closed.
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "app/aids/AnalysisText.h"
#include "board/notation/Fen.h"
#include "engine/ChessEngine.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;
using namespace std::chrono_literals;

const char* const kMiddleGame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

kalvoran::rules::ChessGame Game(const char* fen) {
  std::string error;
  const auto position = kalvoran::notation::ParseFen(fen, error);
  EXPECT_TRUE(position) << error;
  kalvoran::rules::ChessGame game;
  kalvoran::notation::SetUpGame(game, *position);
  return game;
}

class AnalysisWindowTest : public WindowTest {
 protected:
  QAction* Item() const { return form->findChild<QAction*>("Analyse1"); }
  AnalysisWindow& Window() const { return form->Analysis(); }
  QString Label(const char* name) const { return Window().findChild<QLabel*>(name)->text(); }
  bool WaitForAnalysis() const {
    return WaitUntil([&] { return !Window().Searching(); }, 60000);
  }
  // The lines `schach-tool search DEPTH` gives for the position shown, depth by depth.
  QStringList ToolLines(int depth) const {
    const auto& game = board().Game();
    QStringList lines;
    for (int d = 1; d <= depth; ++d) {
      auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
      engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                           kalvoran::rules::SquareIndex(game.EnPassant()), d);
      const std::vector<kalvoran::engine::EngineMove> pv(engine->LineTable[0],
                                                         engine->LineTable[0] + engine->LineLength[0]);
      lines << QString("Tiefe %1: %2  %3")
                   .arg(d)
                   .arg(EvaluationText(engine->RootScore, game.WhiteToMove()), VariationText(game, pv));
    }
    return lines;
  }
};

// Off at every start: the item unticked, no window, no search, even as moves are played; and
// the main window looks the same after the analysis was opened and closed again.
TEST_F(AnalysisWindowTest, IsOffAtFirstAndLeavesTheMainWindowAsItWas) {
  Create();
  ASSERT_NE(Item(), nullptr);
  EXPECT_EQ(Item()->text(), "&Analyse");
  EXPECT_TRUE(Item()->isCheckable());
  EXPECT_FALSE(Item()->isChecked());
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(Window().Searching());
  EXPECT_TRUE(Window().Lines().isEmpty());
  const QImage before = form->grab().toImage();
  Item()->setChecked(true);
  ASSERT_TRUE(WaitForAnalysis());
  Item()->setChecked(false);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(form->grab().toImage(), before);
}

// A window of its own beside the main one, searching to the level's depth or the depth chosen
// in it; its lines are the tool's, one per depth. The game stays as it was.
TEST_F(AnalysisWindowTest, ShowsTheToolsLinesDepthByDepthBesideTheMainWindow) {
  Create();
  ui().SpinEdit1->setValue(2);  // the level
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  const QString position = board().Position();
  Item()->trigger();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(Window().isWindow());
  EXPECT_TRUE(Window().windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(Window().windowTitle(), "Analyse");
  EXPECT_GT(Window().x(), form->x());  // beside it, on its right as far as the screen allows
  EXPECT_EQ(Window().Depth(), 2);
  EXPECT_EQ(form->Level(), 2);
  ASSERT_TRUE(WaitForAnalysis());
  EXPECT_EQ(Window().Lines(), ToolLines(2));
  // Above the lines: the deepest one's evaluation, and that the search is done.
  EXPECT_EQ(Label("AnalyseStand"), "Fertig: Tiefe 2");
  EXPECT_TRUE(Window().Lines().last().startsWith("Tiefe 2: " + Label("AnalyseBewertung") + "  "))
      << Label("AnalyseBewertung").toStdString();
  Window().SetDepth(4);  // deeper, chosen in the window: from the first depth again
  ASSERT_TRUE(WaitForAnalysis());
  EXPECT_EQ(Window().Lines(), ToolLines(4));
  EXPECT_EQ(board().Position(), position);
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_TRUE(board().WhiteToMove());
}

// After the mate there is nothing to search: the window says so and shows no line.
TEST_F(AnalysisWindowTest, AFinishedGameIsNotSearched) {
  Create();
  ui().SpinEdit1->setValue(12);
  ASSERT_TRUE(PlayFoolsMate());
  Item()->trigger();
  EXPECT_EQ(Window().Depth(), 8) << "a level above 8: the deepest the engine plays";
  EXPECT_FALSE(Window().Searching());
  EXPECT_EQ(Label("AnalyseStand"), QString::fromUtf8("Keine Züge mehr: die Partie ist zu Ende."));
  EXPECT_TRUE(Window().Lines().isEmpty());
  EXPECT_TRUE(Label("AnalyseBewertung").isEmpty());
}

// Every move played and every step through the game starts the analysis again on the position
// now shown.
TEST_F(AnalysisWindowTest, StartsAgainAtEveryMoveAndStep) {
  Create();
  Item()->trigger();
  Window().SetDepth(3);
  ASSERT_TRUE(WaitForAnalysis());
  const QStringList atStart = Window().Lines();
  EXPECT_EQ(atStart, ToolLines(3));
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  EXPECT_TRUE(Window().Searching());
  ASSERT_TRUE(WaitForAnalysis());
  EXPECT_EQ(Window().Lines(), ToolLines(3));
  EXPECT_NE(Window().Lines(), atStart);
  form->ButtonBackClick();
  ASSERT_TRUE(WaitForAnalysis());
  EXPECT_EQ(Window().Lines(), atStart);
  form->ButtonForwardClick();
  ASSERT_TRUE(WaitForAnalysis());
  EXPECT_EQ(Window().Lines(), ToolLines(3));
}

// Closing the window, by the menu item or by the window itself, stops a deep search at once;
// so does the end of the program.
TEST_F(AnalysisWindowTest, ClosingStopsTheSearchAtOnce) {
  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {{"the menu item", [this] { Item()->setChecked(false); }},
              {"the window", [this] { Window().close(); }},
              {"Escape", [this] { QTest::keyClick(&Window(), Qt::Key_Escape); }},
              {"the program's end", [this] { form.reset(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Create();
    Item()->trigger();
    Window().SetDepth(8);
    Window().Follow(Game(kMiddleGame));  // deep enough to be still searching when closed
    ASSERT_TRUE(WaitUntil([&] { return Window().Lines().size() >= 2; }));
    ASSERT_TRUE(Window().Searching());
    testsupport::FinishesWithin(2s, std::string("closing the analysis by ") + way.how, way.close);
    if (!form) continue;
    EXPECT_FALSE(Window().Searching());
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(Item()->isChecked());
    form.reset();
  }
}

}  // namespace
}  // namespace kalvoran::app::testing

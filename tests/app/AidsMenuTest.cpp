// The "Hi&lfen" menu: marks kept in the user's settings, and the two-step hint.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "WindowFixture.h"
#include "engine/ChessEngine.h"
#include "engine/MoveText.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

class AidsMenuTest : public WindowTest {
 protected:
  QMenu* Menu() const { return ui().bsSkinMainMenuBar1->findChild<QMenu*>("Hilfen1"); }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(name); }
  QString Status() const { return ui().Label1->text(); }
  // Presses "Tipp" with its key, as a user does, on the board that has the focus.
  void PressF2() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(&board(), Qt::Key_F2);
  }
  // The engine's move for the position shown, as `schach-tool search DEPTH` finds it.
  std::string EngineMove(int depth) const {
    const auto& game = board().Game();
    auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
    engine->FindBestMove(game.Board().data(), game.WhiteToMove(), game.CastlingAllowed(),
                         kalvoran::rules::SquareIndex(game.EnPassant()), depth);
    return kalvoran::engine::MoveText(engine->LineTable[0][0]);
  }
  std::string HintSquares() const {
    std::string text = kalvoran::rules::SquareName(board().HintFrom());
    if (board().HintTo() != Square::None) text += kalvoran::rules::SquareName(board().HintTo());
    return text;
  }
};

TEST_F(AidsMenuTest, FollowsThePartieMenuWithItsItemsAllOff) {
  Create();
  const QList<QAction*> bar = ui().bsSkinMainMenuBar1->actions();
  ASSERT_EQ(bar.size(), 4);
  EXPECT_EQ(bar[1]->text(), "&Partie");
  ASSERT_EQ(bar[2]->menu(), Menu());
  EXPECT_EQ(bar[2]->text(), "Hi&lfen");  // Alt+H stays the help's alone
  QStringList shown;
  for (const QAction* action : Menu()->actions())
    if (!action->isSeparator())
      shown << action->text() + (action->isCheckable() ? " [" + QString(action->isChecked() ? "x" : " ") + "]" : "") +
                   " " + action->shortcut().toString();
  EXPECT_EQ(shown,
            (QStringList{QString::fromUtf8("&Letzten Zug zeigen [ ] "), QString::fromUtf8("&Mögliche Züge zeigen [ ] "),
                         QString::fromUtf8("&Bedrohte Figuren zeigen [ ] "), "&Tipp F2", "&Analyse [ ] ",
                         "&Partie auswerten ", QString::fromUtf8("Be&wertung in Partie übernehmen [ ] ")}));
  EXPECT_FALSE(board().ShowLastMove());
  EXPECT_FALSE(board().ShowTargets());
  EXPECT_FALSE(board().ShowThreats());
}

TEST_F(AidsMenuTest, EachMarkIsKeptInTheSettingsAndSetOnTheBoard) {
  const struct {
    const char* item;
    bool (TChessBrd::*shown)() const;
  } items[] = {{"LetztenZugZeigen1", &TChessBrd::ShowLastMove},
               {"MoeglicheZuegeZeigen1", &TChessBrd::ShowTargets},
               {"BedrohteFigurenZeigen1", &TChessBrd::ShowThreats}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.item);
    Create();
    Item(item.item)->trigger();
    EXPECT_TRUE((board().*item.shown)());
    form.reset();
    Create();  // a new window reads the settings
    EXPECT_TRUE(Item(item.item)->isChecked());
    EXPECT_TRUE((board().*item.shown)());
    for (const auto& other : items)
      if (other.item != item.item) { EXPECT_FALSE(Item(other.item)->isChecked()) << other.item; }
    Item(item.item)->trigger();  // off again, and kept so
    form.reset();
    Create();
    EXPECT_FALSE((board().*item.shown)());
  }
}

// The first press names the piece the engine would move at the level set, the second its
// target too; the game stays as it was.
TEST_F(AidsMenuTest, HintNamesThePieceThenItsTarget) {
  Create();
  ui().SpinEdit1->setValue(3);
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  ASSERT_TRUE(Play(Square::D7, Square::D5));
  const std::string position = board().Position().toStdString();
  const std::string expected = EngineMove(3);
  PressF2();
  ASSERT_TRUE(WaitUntil([&] { return form->CurrentHint().Step() == 1; }));
  EXPECT_EQ(HintSquares(), expected.substr(0, 2));
  const char piece = board().Game().PieceAt(board().HintFrom());
  EXPECT_EQ(Status(), HintText(piece, board().HintFrom(), Square::None));
  EXPECT_TRUE(Status().startsWith("Tipp: ")) << Status().toStdString();
  // The second step from the menu: opening it leaves the hint as it is.
  emit Menu()->aboutToShow();
  Item("Tipp1")->trigger();
  EXPECT_EQ(form->CurrentHint().Step(), 2);
  EXPECT_EQ(HintSquares(), expected.substr(0, 4));
  EXPECT_EQ(Status(), HintText(piece, board().HintFrom(), board().HintTo()));
  EXPECT_EQ(board().Position().toStdString(), position);
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_TRUE(board().WhiteToMove());
}

TEST(HintText, SaysThePieceAndTheSquares) {
  EXPECT_EQ(HintText('N', Square::G1, Square::None), "Tipp: Springer g1");
  EXPECT_EQ(HintText('N', Square::G1, Square::F3), "Tipp: Springer g1 nach f3");
  EXPECT_EQ(HintText('p', Square::E7, Square::E5), "Tipp: Bauer e7 nach e5");
  EXPECT_EQ(HintText('B', Square::C1, Square::None), QString::fromUtf8("Tipp: Läufer c1"));
  EXPECT_EQ(HintText('r', Square::A8, Square::None), "Tipp: Turm a8");
  EXPECT_EQ(HintText('Q', Square::D1, Square::None), "Tipp: Dame d1");
  EXPECT_EQ(HintText('k', Square::E8, Square::None), QString::fromUtf8("Tipp: König e8"));
}

// Any change of the position drops the hint at once: its marks, its words, and a search still
// running (whose move must never show up later).
TEST_F(AidsMenuTest, HintIsDroppedWhenThePositionChanges) {
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a move",
       [this] {
         const kalvoran::rules::Move move = board().Game().LegalMoves().front();
         ASSERT_TRUE(Play(move.from, move.to));
       }},
      {"a step back", [this] { ui().ButtonBack->click(); }},
      {"a new game", [this] { ui().Buttonnew->click(); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    Create();
    ASSERT_TRUE(Play(Square::D2, Square::D4));
    ASSERT_TRUE(Play(Square::D7, Square::D5));
    PressF2();
    ASSERT_TRUE(WaitUntil([&] { return form->CurrentHint().Step() == 1; }));
    PressF2();
    ASSERT_NE(board().HintTo(), Square::None);
    change.change();
    EXPECT_EQ(form->CurrentHint().Step(), 0);
    EXPECT_EQ(board().HintFrom(), Square::None);
    EXPECT_EQ(board().HintTo(), Square::None);
    EXPECT_FALSE(Status().startsWith("Tipp:")) << Status().toStdString();

    // Asked for and overtaken by the change before the engine answered.
    ui().SpinEdit1->setValue(5);
    PressF2();
    change.change();
    EXPECT_FALSE(form->CurrentHint().Searching());
    QTest::qWait(300);
    EXPECT_EQ(board().HintFrom(), Square::None);
    EXPECT_FALSE(Status().startsWith("Tipp:")) << Status().toStdString();
    form.reset();
  }
}

TEST_F(AidsMenuTest, OnlyTheHintLeavesTheStatusLineWhenThePositionChanges) {
  Create();
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(Play(Square::F7, Square::F6));
  PressF2();
  ASSERT_TRUE(WaitUntil([&] { return form->CurrentHint().Step() == 1; }));
  ASSERT_TRUE(Status().startsWith("Tipp:")) << Status().toStdString();
  ASSERT_TRUE(Play(Square::D1, Square::H5));  // whatever the hint said: a check
  EXPECT_EQ(form->CurrentHint().Step(), 0);
  EXPECT_EQ(Status(), "Schach!");
}

// Against the computer the person to move gets the hint, with White as well as with Black.
TEST_F(AidsMenuTest, ThePersonPlayingTheComputerGetsTheHint) {
  Create();
  for (const bool computerWhite : {false, true}) {
    SCOPED_TRACE(computerWhite ? "the computer plays White" : "the computer plays Black");
    (computerWhite ? ui().RadioGroup2Item1 : ui().RadioGroup1Item1)->setChecked(true);
    if (computerWhite) {
      // A position where the person, Black, is to move, pasted as the players are.
      QGuiApplication::clipboard()->setText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
      Item("Einfuegen1")->trigger();
      ASSERT_FALSE(board().WhiteToMove());
    }
    form->Tipp1Click();
    ASSERT_TRUE(WaitUntil([&] { return form->CurrentHint().Step() == 1; }));
    EXPECT_TRUE(Status().startsWith("Tipp: ")) << Status().toStdString();
    ui().RadioGroup1Item0->setChecked(true);
  }
}

TEST_F(AidsMenuTest, NoHintWithTwoComputersOrAfterTheEnd) {
  Create();
  QAction* tipp = Item("Tipp1");
  EXPECT_TRUE(tipp->isEnabled());
  ui().RadioGroup1Item1->setChecked(true);
  ui().RadioGroup2Item1->setChecked(true);
  EXPECT_FALSE(tipp->isEnabled()) << "both players Computer";
  PressF2();
  form->Tipp1Click();
  EXPECT_FALSE(form->CurrentHint().Searching());
  ui().RadioGroup2Item0->setChecked(true);  // white first: the computer never gets a turn
  ui().RadioGroup1Item0->setChecked(true);
  EXPECT_TRUE(tipp->isEnabled());
  // Fool's mate, played by hand.
  for (const auto& [from, to] : {std::pair{Square::F2, Square::F3}, std::pair{Square::E7, Square::E5},
                                 std::pair{Square::G2, Square::G4}, std::pair{Square::D8, Square::H4}})
    ASSERT_TRUE(Play(from, to));
  EXPECT_FALSE(tipp->isEnabled()) << "after the mate";
  form->Tipp1Click();
  EXPECT_FALSE(form->CurrentHint().Searching());
  EXPECT_EQ(board().HintFrom(), Square::None);
  ui().Buttonnew->click();
  EXPECT_TRUE(tipp->isEnabled()) << "a new game";
}

}  // namespace
}  // namespace kalvoran::app::testing

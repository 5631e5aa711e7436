// The control panel: move list, buttons, status line, end-of-game messages, players.
#include "board/ChessBrdTestSeam.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/Watchdog.h"

namespace kalvoran::app::testing {
namespace {
namespace DisplayCoords = kalvoran::view::DisplayCoords;

using kalvoran::rules::Square;

// Reads the rows from top to bottom, one string for each single move, so a test can compare the
// whole list at once. An empty list box gives an empty QStringList.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// Walks one game of three single moves through the list and both step buttons. CurrentMove()
// counts full moves and WhiteToMove() tells the half, so the two are checked together after a
// jump.
TEST_F(WindowTest, MoveListAndButtonsFollowTheGame) {
  Create();
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  EXPECT_EQ(Lines(ui().ListBox1), QStringList{"1. E2-E4"});
  EXPECT_TRUE(ui().Buttonnew->isVisible());
  EXPECT_TRUE(ui().ButtonBack->isEnabled());
  EXPECT_FALSE(ui().ButtonForward->isEnabled());
  EXPECT_TRUE(ui().Label1->text().isEmpty());
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  // Forward is off after one single move and on after two, even though nothing has been taken back
  // yet.
  EXPECT_TRUE(ui().ButtonForward->isEnabled());
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  EXPECT_EQ(ui().ListBox1->count(), 3);
  // Playing selects no row. That matters for the jumps below: a list widget reports a row only
  // when it changes, so selecting row 2 from -1 is a real change.
  EXPECT_EQ(ui().ListBox1->currentRow(), -1);

  // The third line: right after White's second move.
  ui().ListBox1->setCurrentRow(2);
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_FALSE(board().WhiteToMove());
  ui().ListBox1->setCurrentRow(1);  // as with the arrow keys
  // Row r stands for r + 1 single moves played. Row 2 gives three, so it is move 2 with Black to
  // move; row 1 gives two, so it is still move 2 but White's turn.
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_TRUE(board().WhiteToMove());

  ui().ButtonBack->click();
  EXPECT_FALSE(board().WhiteToMove());
  // Back undoes 1... e5 and leaves the board after 1. e4: move 1, Black to move. Stepping moves
  // only the position; the list keeps its three lines.
  EXPECT_EQ(board().CurrentMove(), 1);
  ui().ButtonForward->click();
  EXPECT_EQ(board().CurrentMove(), 2);
  EXPECT_EQ(ui().ListBox1->count(), 3);

  ui().Buttonnew->click();
  EXPECT_EQ(ui().ListBox1->count(), 0);
  EXPECT_FALSE(ui().Buttonnew->isVisible());
  EXPECT_FALSE(ui().ButtonBack->isEnabled());
  EXPECT_FALSE(ui().ButtonForward->isEnabled());
  // The length 64, one character for each square, is given outright, so the comparison doesn't
  // depend on a terminating zero.
  EXPECT_EQ(board().Position(), QString::fromLatin1(kalvoran::rules::kStartPosition.data(), 64));
}

// The mating move reports twice: the status line names the check, the message box the mate. The
// game then has to be usable again after a new start, which the repetition proves.
TEST_F(WindowTest, CheckMateAndDrawMessages) {
  Create();
  ASSERT_TRUE(Play(Square::F2, Square::F3));
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  ASSERT_TRUE(Play(Square::G2, Square::G4));
  ASSERT_TRUE(Play(Square::D8, Square::H4));
  EXPECT_EQ(ui().Label1->text(), "Schach!");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Information);
  EXPECT_EQ(messages[0].caption, "Informationen");
  EXPECT_EQ(messages[0].text, "Schach Matt!");
  EXPECT_TRUE(form->GameOver);
  ui().Buttonnew->click();
  EXPECT_FALSE(form->GameOver);
  EXPECT_TRUE(ui().Label1->text().isEmpty());

  // Knights dancing: threefold repetition.
  messages.clear();
  // The start position counts as the first occurrence. Four single moves bring it back a second
  // time, eight a third, so exactly one message comes, on the last move.
  for (int round = 0; round < 2; ++round)
    for (auto [f, t] : {std::pair{Square::G1, Square::F3},
                        {Square::G8, Square::F6},
                        {Square::F3, Square::G1},
                        {Square::F6, Square::G8}})
      ASSERT_TRUE(Play(f, t));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Remis durch Zugwiederholung.");
}

// Positions are 64 characters, a8 first and h1 last, one string for each rank. The expected texts
// are compared in order: with two knights the mate comes first, then the draw, as two separate
// messages.
TEST_F(WindowTest, EveryDrawAndAMateWithTooLittleMaterialAreAnnounced) {
  struct {
    const char* name;
    const char* position;  // White to move
    Square from, to;
    std::vector<QString> texts;
  } const cases[] = {
      {"stalemate",
       "k       "
       "        "
       "        "
       " Q      "
       "        "
       "        "
       "        "
       "       K",
       Square::B5,
       Square::B6,
       {"Remis durch Patt."}},
      {"too little material",
       "k       "
       "        "
       "        "
       "        "
       "        "
       "        "
       " r      "
       "K B     ",
       Square::C1,
       Square::B2,
       {"Remis mangels Mattmaterial."}},
      {"mate with two knights",
       "k       "
       "        "
       " KN N   "
       "        "
       "        "
       "        "
       "        "
       "        ",
       Square::E6,
       Square::C7,
       {"Schach Matt!", "Remis mangels Mattmaterial."}},
  };
  Create();
  for (const auto& c : cases) {
    // Every case ends its game, so a new one has to clear GameOver before the next position is
    // set. Messages are emptied after that, leaving just those of the tested move.
    ui().Buttonnew->click();
    board().SetPosition(c.position);
    messages.clear();
    ASSERT_TRUE(Play(c.from, c.to)) << c.name;
    std::vector<QString> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_TRUE(form->GameOver) << c.name;
  }
}

// Where several draw reasons hold at once, one message names them all, in a fixed order.
TEST_F(WindowTest, SeveralDrawReasonsShareOneMessage) {
  Create();
  board().SetPosition(
      "k       "
      "        "
      " K      "
      "        "
      "        "
      "        "
      "        "
      "  B     ");
  // From f4 the bishop covers b8 and the king on b6 covers a7 and b7, so Black has no move and
  // isn't in check.
  ASSERT_TRUE(Play(Square::C1, Square::F4));  // stalemate with a lone bishop
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Informationen");
  EXPECT_EQ(messages[0].text, "Remis durch Patt. Remis mangels Mattmaterial.");

  // A knight and a king dancing with too little material: the third time is a repetition too.
  ui().Buttonnew->click();
  board().SetPosition(
      "       k"
      "        "
      "        "
      "        "
      "        "
      "        "
      "        "
      "K     N ");
  messages.clear();
  for (int round = 0; round < 2; ++round)
    for (auto [f, t] : {std::pair{Square::G1, Square::F3},
                        {Square::H8, Square::G8},
                        {Square::F3, Square::G1},
                        {Square::G8, Square::H8}})
      ASSERT_TRUE(Play(f, t));
  // Too little material holds after every single move, so eight moves give eight messages; play is
  // not blocked by the game being over. The position that was set counts as the first occurrence,
  // so the eighth move makes the third.
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[6].text, "Remis mangels Mattmaterial.");
  EXPECT_EQ(messages[7].text, "Remis mangels Mattmaterial. Remis durch Zugwiederholung.");
}

TEST_F(WindowTest, StartMakesTheComputerOpenWithWhite) {
  Create();
  ui().RadioGroup1Item1->setChecked(true);
  ui().RadioGroup2Item1->setChecked(true);
  ui().ButtonMove->click();
  // At least one line, not exactly one: both sides are computers and may have moved on between two
  // looks at the list. The first line stays the opening move, whichever the engine picks.
  ASSERT_TRUE(WaitUntil([&] { return ui().ListBox1->count() >= 1; }));
  EXPECT_TRUE(ui().ListBox1->item(0)->text().startsWith("1. "));
}

// Depth 8 keeps the search busy long enough to be caught running. Waiting for Thinking() makes
// sure the window is destroyed during a search and not before it has begun.
TEST_F(WindowTest, ClosingWhileTheEngineSearchesDeeplyEndsTheThread) {
  Create();
  ui().SpinEdit1->setValue(8);
  ui().RadioGroup1Item1->setChecked(true);
  ui().RadioGroup2Item1->setChecked(true);
  ui().ButtonMove->click();
  ASSERT_TRUE(WaitUntil([&] { return board().Thinking(); }));
  form->close();
  // Destroys the board: the search stops, the thread ends, nothing hangs.
  kalvoran::testsupport::FinishesWithin(std::chrono::seconds(10), "destroying the window", [&] { form.reset(); });
}

// The pawn leaving f7 opens the diagonal from h5 to e8, and g7-g6 closes it again.
TEST_F(WindowTest, CheckIsShownUntilTheNextMove) {
  Create();
  for (auto [f, t] : {std::pair{Square::E2, Square::E4}, {Square::F7, Square::F6}, {Square::D1, Square::H5}})
    ASSERT_TRUE(Play(f, t));
  EXPECT_EQ(ui().Label1->text(), "Schach!");
  ASSERT_TRUE(Play(Square::G7, Square::G6));
  EXPECT_TRUE(ui().Label1->text().isEmpty());
}

// RadioGroup1 sets Black's player and RadioGroup2 White's. The start button appears once both are
// computers, and its text switches between start and stop.
TEST_F(WindowTest, ComputerAgainstComputerWaitsForStart) {
  Create();
  ui().RadioGroup1Item1->setChecked(true);
  EXPECT_TRUE(board().ComputerPlaysBlack());
  EXPECT_TRUE(ui().ScrollBar1->isVisible());
  EXPECT_TRUE(ui().Label5->isVisible());
  EXPECT_EQ(ui().Label5->text(), "0");
  EXPECT_FALSE(ui().ButtonMove->isVisible());
  ui().RadioGroup2Item1->setChecked(true);
  EXPECT_TRUE(board().ComputerPlaysWhite());
  EXPECT_TRUE(ui().ButtonMove->isVisible());
  EXPECT_EQ(ui().ButtonMove->text(), "&Start");
  EXPECT_FALSE(ui().Buttonnew->isVisible());
  // Handling messages for a while gives an engine that wasn't halted the time to add a line;
  // checked at once, the empty list would prove little.
  kalvoran::platform::WaitForMessages(200);
  EXPECT_EQ(ui().ListBox1->count(), 0);  // halted until Start

  ui().ButtonMove->click();
  EXPECT_EQ(ui().ButtonMove->text(), "&Stop");
  ASSERT_TRUE(WaitUntil([&] { return ui().ListBox1->count() >= 2; }));
  ui().ButtonMove->click();
  EXPECT_EQ(ui().ButtonMove->text(), "&Start");
  const int lines = ui().ListBox1->count();
  kalvoran::platform::WaitForMessages(200);
  EXPECT_EQ(ui().ListBox1->count(), lines);

  ui().RadioGroup1Item0->setChecked(true);
  EXPECT_FALSE(board().ComputerPlaysBlack());
  EXPECT_FALSE(ui().ButtonMove->isVisible());
  // Giving Black back to a person begins a new game, so the moves played so far leave the list.
  EXPECT_EQ(ui().ListBox1->count(), 0);
}

// One computer, on either side: the delay is shown, "&Start" is not, and "&Neu" keeps it so.
TEST_F(WindowTest, OneComputerOnEitherSideNeedsNoStart) {
  Create();
  for (QRadioButton* computer : {ui().RadioGroup2Item1, ui().RadioGroup1Item1}) {
    SCOPED_TRACE(computer->objectName().toStdString());
    // Both sides go back to persons first. Otherwise the second pass would still have White's
    // computer from the first and end with two computers, where the start button does show.
    ui().RadioGroup2Item0->setChecked(true);
    ui().RadioGroup1Item0->setChecked(true);
    EXPECT_FALSE(ui().ScrollBar1->isVisible());
    computer->setChecked(true);
    for (QWidget* delay : std::initializer_list<QWidget*>{ui().Label2, ui().ScrollBar1, ui().Label5})
      EXPECT_TRUE(delay->isVisible()) << delay->objectName().toStdString();
    EXPECT_FALSE(ui().ButtonMove->isVisible());
    ui().Buttonnew->click();
    EXPECT_FALSE(ui().ButtonMove->isVisible());
  }
}

TEST_F(WindowTest, StopHaltsTheComputerGameAtOnce) {
  Create();
  ui().RadioGroup1Item1->setChecked(true);
  ui().RadioGroup2Item1->setChecked(true);
  ui().ButtonMove->click();
  ASSERT_TRUE(WaitUntil([&] { return ui().ListBox1->count() >= 2; }));
  ui().ButtonMove->click();
  // Checked straight after the click, with no messages handled in between: the halt has to be
  // complete when the click returns. The engine's thread still exists then, but is suspended.
  EXPECT_TRUE(board().EngineHalted());
  EXPECT_FALSE(board().Thinking());
  ASSERT_NE(TChessBrdTestSeam::Engine(board()).Thread(), nullptr);
  EXPECT_TRUE(TChessBrdTestSeam::Engine(board()).Thread()->Suspended());
  const int lines = ui().ListBox1->count();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) kalvoran::platform::WaitForMessages(20);
  EXPECT_EQ(ui().ListBox1->count(), lines);
}

TEST_F(WindowTest, EveryDepthOfTheSpinEditReachesTheBoard) {
  Create();
  // A spin box reports a value only when it changes. Counting down, each step differs from the one
  // before, so every depth has to travel through the signal to the board.
  for (int depth = 8; depth >= 1; --depth) {
    ui().SpinEdit1->setValue(depth);
    EXPECT_EQ(board().SearchDepth(), depth);
  }
}

TEST_F(WindowTest, AfterTheGameEndTheStatusLineStaysUntilANewGame) {
  Create();
  ASSERT_TRUE(PlayFoolsMate());
  EXPECT_EQ(ui().Label1->text(), "Schach!");
  ui().ButtonBack->click();                   // before the mate
  ASSERT_TRUE(Play(Square::B8, Square::C6));  // another move: the game counts as over all the same
  // In a running game this move would clear the line, as g7-g6 does in the check test. GameOver
  // holds it until a new game, even though the mate itself was taken back.
  EXPECT_EQ(ui().Label1->text(), "Schach!");
  ui().Buttonnew->click();
  EXPECT_TRUE(ui().Label1->text().isEmpty());
}

TEST_F(WindowTest, SettingsReachTheBoard) {
  Create();
  ui().SpinEdit1->setValue(20);
  // The board's depth stops at 8, so 20 arrives as 8, while 1 arrives unchanged.
  EXPECT_EQ(board().SearchDepth(), 8);
  ui().SpinEdit1->setValue(1);
  EXPECT_EQ(board().SearchDepth(), 1);
  ui().ScrollBar1->setValue(7);
  EXPECT_EQ(board().AnimationDelay(), 7);
  EXPECT_EQ(ui().Label5->text(), "7");
  ui().CheckBoxCoords->click();
  // The coordinates start switched on, so the first click takes them all away and the second
  // brings back all sides.
  EXPECT_EQ(board().DisplayCoords(), 0);
  ui().CheckBoxCoords->click();
  EXPECT_EQ(board().DisplayCoords(), DisplayCoords::All);
  ui().CheckBoxWhiteOnTop->click();
  EXPECT_TRUE(board().WhiteOnTop());
  ui().ComboBox2->setCurrentIndex(1);
  EXPECT_TRUE(board().CustomEngine());
  ui().ComboBox2->setCurrentIndex(0);
  EXPECT_FALSE(board().CustomEngine());
}

}  // namespace
}  // namespace kalvoran::app::testing

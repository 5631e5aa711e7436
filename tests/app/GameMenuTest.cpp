// The "&Partie" menu: games and positions out to files and the clipboard and back in, the
// game list of a file of several games, messages for bad input, and the game kept on disk
// after every move.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>
#include <variant>

#include "app/GameDialogs.h"
#include "app/GameFiles.h"
#include "board/ChessBrdTestSeam.h"
#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

// Everything the window shows of a game, to compare a loaded game with one played by hand.
struct Shown {
  QStringList lines;
  QString position;
  bool whiteToMove;
  int currentMove;
  int recordEnd;
  int castling;
  Square enPassant;
  QString status;
  bool gameOver;
  bool newVisible;
  bool backEnabled;
  bool forwardEnabled;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.lines.join(" | ").toStdString() << " / " << s.position.toStdString() << " status '" << s.status.toStdString()
      << "' over " << s.gameOver << " move " << s.currentMove << (s.whiteToMove ? "w" : "b");
}

class GameMenuTest : public WindowTest {
 protected:
  QTemporaryDir dataHome;
  QTemporaryDir files;
  QString nextFileName;
  std::vector<GameListRow> offeredRows;
  std::optional<int> chosenGame;
  int slideSteps = 0;

  // The letter on one square of the board's position text (a8 first).
  char PieceAt(Square square) {
    return board().Position().toStdString()[static_cast<std::size_t>(kalvoran::rules::SquareIndex(square)) - 1];
  }

  void SetUp() override {
    WindowTest::SetUp();
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    SetFileQuestionHook([this](FileQuestion) { return nextFileName; });
    SetGameQuestionHook([this](const std::vector<GameListRow>& rows) {
      offeredRows = rows;
      return chosenGame;
    });
    Create();
    TChessBrdTestSeam::SetSlideStepHook(board(), [this](const kalvoran::view::SlideStep&) { ++slideSteps; });
  }
  void TearDown() override {
    SetFileQuestionHook(nullptr);
    SetGameQuestionHook(nullptr);
    WindowTest::TearDown();
  }

  Shown Now() const {
    QStringList lines;
    for (int i = 0; i < ui().ListBox1->count(); ++i) lines << ui().ListBox1->item(i)->text();
    return {lines,
            board().Position(),
            board().WhiteToMove(),
            board().CurrentMove(),
            board().RecordEndMove(),
            board().CastlingAllowed(),
            board().EnPassant(),
            ui().Label1->text(),
            form->GameOver,
            ui().Buttonnew->isVisible(),
            ui().ButtonBack->isEnabled(),
            ui().ButtonForward->isEnabled()};
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(name); }
  QString File(const QString& name) const { return files.filePath(name); }
  void Write(const QString& name, const QByteArray& text) const {
    QFile file(File(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  void Open(const QString& name) {
    nextFileName = File(name);
    Item("Oeffnen1")->trigger();
  }
  void PlayAll(const std::vector<std::pair<Square, Square>>& moves) {
    for (const auto& [from, to] : moves) ASSERT_TRUE(Play(from, to));
  }
  QStringList MessageTexts() const {
    QStringList texts;
    for (const Message& m : messages) texts << m.text;
    return texts;
  }
  static QByteArray LastGame() {
    QFile file(LastGamePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(GameMenuTest, MenuItemsAndShortcuts) {
  const QList<QAction*> bar = ui().bsSkinMainMenuBar1->actions();
  ASSERT_EQ(bar.size(), 3);
  ASSERT_NE(bar[1]->menu(), nullptr);
  QStringList shown;
  for (const QAction* action : bar[1]->menu()->actions())
    if (!action->isSeparator()) shown << action->text() + " " + action->shortcut().toString();
  EXPECT_EQ(shown, (QStringList{"&Öffnen… Ctrl+O", "&Speichern unter… Ctrl+S", "Partie &kopieren (PGN) Ctrl+C",
                                "S&tellung kopieren (FEN) Ctrl+Shift+C", "&Einfügen (PGN oder FEN) Ctrl+V",
                                "&Letzte Partie fortsetzen "}));
  EXPECT_STREQ(kPgnFilter, "PGN-Dateien (*.pgn)");
}

// Played by hand, saved, a new game, opened again: the window shows the same in every way,
// and back, forward and jumping behave the same. Loading slides nothing, shows no message and
// leaves the engine halted.
TEST_F(GameMenuTest, SaveNewGameOpenShowsTheGameAsPlayedByHand) {
  using Moves = std::vector<std::pair<Square, Square>>;
  const std::vector<std::pair<const char*, Moves>> games = {
      {"mate",
       {{Square::E2, Square::E4},
        {Square::E7, Square::E5},
        {Square::F1, Square::C4},
        {Square::B8, Square::C6},
        {Square::D1, Square::H5},
        {Square::G8, Square::F6},
        {Square::H5, Square::F7}}},
      {"en passant, castling, capture",
       {{Square::E2, Square::E4},
        {Square::A7, Square::A6},
        {Square::E4, Square::E5},
        {Square::D7, Square::D5},
        {Square::E5, Square::D6},
        {Square::G8, Square::F6},
        {Square::G1, Square::F3},
        {Square::B8, Square::C6},
        {Square::F1, Square::C4},
        {Square::F6, Square::G4},
        {Square::E1, Square::G1},
        {Square::D8, Square::D6}}},
      {"check", {{Square::E2, Square::E4}, {Square::F7, Square::F6}, {Square::D1, Square::H5}}},
  };
  board().SetAnimationDelay(0);
  for (const auto& [name, moves] : games) {
    SCOPED_TRACE(name);
    ui().Buttonnew->click();
    PlayAll(moves);
    const Shown byHand = Now();
    nextFileName = File(QString(name) + ".pgn");
    Item("SpeichernUnter1")->trigger();
    ui().Buttonnew->click();
    ASSERT_NE(Now(), byHand);

    messages.clear();
    slideSteps = 0;
    Open(QString(name) + ".pgn");
    Shown expected = byHand;
    // No message for a loaded mate: the status line names it instead of the check.
    if (byHand.gameOver) expected.status = "Schach Matt!";
    EXPECT_EQ(Now(), expected);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(slideSteps, 0);
    EXPECT_TRUE(board().EngineHalted());

    ui().ButtonBack->click();
    ui().ButtonBack->click();
    const Shown twoBack = Now();
    ui().ListBox1->setCurrentRow(1);
    EXPECT_TRUE(board().WhiteToMove());
    EXPECT_EQ(board().CurrentMove(), 2);
    ui().ButtonForward->click();
    EXPECT_EQ(board().CurrentMove(), 2);
    EXPECT_FALSE(board().WhiteToMove());
    EXPECT_NE(twoBack, byHand);
  }
}

TEST_F(GameMenuTest, PromotionTakesThePieceTheFileNamesAndKeepsTheChoiceForLaterMoves) {
  Write("promotion.pgn", "[SetUp \"1\"]\n[FEN \"8/P6k/8/8/8/8/8/K7 w - - 0 1\"]\n\n1. a8=N *\n");
  Open("promotion.pgn");
  EXPECT_TRUE(messages.empty()) << MessageTexts().join("\n").toStdString();
  EXPECT_EQ(PieceAt(Square::A8), 'N');
  EXPECT_EQ(board().PromotionPiece(), 'q');
  EXPECT_FALSE(board().WhiteToMove());
}

// Bad input gives one German message and leaves the game on the board as it was.
TEST_F(GameMenuTest, BadInputNamesTheProblemAndLeavesTheBoardAlone) {
  Write("illegal.pgn", "[White \"A\"]\n\n1. e4 e5 2. Nf3xe5 *\n");
  Write("syntax.pgn", "1. e4 e5 2. Zz9 Nc6 *\n");
  Write("badfen.pgn", "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n\n1. e4 *\n");
  Write("empty.pgn", "\n");
  struct Case {
    const char* what;
    std::function<void()> act;
    QString message;
  };
  const auto paste = [this](const QString& text) {
    return [this, text] {
      QGuiApplication::clipboard()->setText(text);
      Item("Einfuegen1")->trigger();
    };
  };
  const std::vector<Case> cases = {
      {"missing file", [this] { Open("fehlt.pgn"); }, "Die Datei „fehlt.pgn“ kann nicht gelesen werden."},
      {"illegal move", [this] { Open("illegal.pgn"); },
       "Partie 1: Zug 2 (Nf3xe5) ist in dieser Stellung nicht erlaubt."},
      {"syntax error", [this] { Open("syntax.pgn"); }, "Partie 1: Zug 2 (Zz9) ist kein lesbarer Zug."},
      {"bad FEN tag", [this] { Open("badfen.pgn"); }, "Partie 1: Die Stellung im FEN-Tag ist ungültig."},
      {"no game", [this] { Open("empty.pgn"); }, "Die Datei „empty.pgn“ enthält keine Partie."},
      {"FEN of seven ranks", paste("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1"),
       "Die Stellung (FEN) ist ungültig: Der Text ist keine Stellung."},
      {"FEN without a white king", paste("4k3/8/8/8/8/8/8/8 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Jede Seite braucht genau einen König."},
      {"FEN with a pawn on the last rank", paste("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Auf der ersten und der letzten Reihe darf kein Bauer stehen."},
      {"empty clipboard", paste(""), "Die Zwischenablage enthält keine Partie."},
  };
  PlayAll({{Square::E2, Square::E4}, {Square::E7, Square::E5}, {Square::G1, Square::F3}});
  const Shown before = Now();
  const QByteArray kept = LastGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    c.act();
    EXPECT_EQ(MessageTexts(), QStringList{c.message});
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(LastGame(), kept);
  }
}

TEST_F(GameMenuTest, AFileOfSeveralGamesOffersThemInAList) {
  Write("three.pgn",
        "[White \"Anna\"]\n[Black \"Ben\"]\n[Date \"2024.05.01\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 "
        "Nf6 4. Qxf7# 1-0\n\n"
        "[White \"Cora\"]\n[Black \"Dirk\"]\n\n1. e4 e5 2. Ke3 *\n\n"
        "[White \"Eva\"]\n[Black \"Finn\"]\n[Date \"2025.01.02\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 1/2-1/2\n");
  chosenGame = std::nullopt;
  Open("three.pgn");
  ASSERT_EQ(offeredRows.size(), 3u);
  const auto row = [&](std::size_t i) {
    const GameListRow& r = offeredRows[i];
    return QStringList{r.white, r.black, r.date, r.result};
  };
  EXPECT_EQ(row(0), (QStringList{"Anna", "Ben", "2024.05.01", "1-0"}));
  EXPECT_EQ(row(2), (QStringList{"Eva", "Finn", "2025.01.02", "1/2-1/2"}));
  EXPECT_EQ(offeredRows[1].result, "fehlerhaft");
  EXPECT_EQ(ui().ListBox1->count(), 0);  // cancelled: nothing loaded
  EXPECT_TRUE(messages.empty());

  chosenGame = 1;
  Open("three.pgn");
  EXPECT_EQ(MessageTexts(), QStringList{"Partie 2: Zug 2 (Ke3) ist in dieser Stellung nicht erlaubt."});
  EXPECT_EQ(ui().ListBox1->count(), 0);

  messages.clear();
  chosenGame = 2;
  Open("three.pgn");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ui().ListBox1->count(), 2);
  EXPECT_EQ(PieceAt(Square::D5), 'p');
}

// The shortcuts reach the menu even from the list box, whose own copy they take over.
TEST_F(GameMenuTest, ClipboardCopyAndPasteOfGameAndPosition) {
  PlayAll({{Square::E2, Square::E4}, {Square::C7, Square::C5}, {Square::E4, Square::E5}, {Square::D7, Square::D5}});
  const Shown played = Now();
  ui().ListBox1->setFocus();
  QTest::keyClick(ui().ListBox1, Qt::Key_C, Qt::ControlModifier);
  const QString pgn = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(pgn.startsWith("[Event \"Kalvoran – Schach\"]")) << pgn.toStdString();
  EXPECT_TRUE(pgn.contains("1. e4 c5 2. e5 d5")) << pgn.toStdString();
  ui().Buttonnew->click();
  ui().ListBox1->setFocus();
  QTest::keyClick(ui().ListBox1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Now(), played);

  QTest::keyClick(ui().ListBox1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "rnbqkbnr/pp2pppp/8/2ppP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
  ui().Buttonnew->click();
  QTest::keyClick(ui().ListBox1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(board().Position(), played.position);
  EXPECT_TRUE(board().WhiteToMove());
  EXPECT_EQ(board().EnPassant(), Square::D6);
  EXPECT_EQ(ui().ListBox1->count(), 0);
  ASSERT_TRUE(Play(Square::E5, Square::D6));  // en passant, as the FEN allowed it
  EXPECT_EQ(PieceAt(Square::D5), ' ');
  EXPECT_TRUE(messages.empty());
}

// Castling rights that the pieces no longer allow are not taken from a pasted FEN.
TEST_F(GameMenuTest, PastedFenKeepsOnlyCastlingTheKingAndRooksAllow) {
  QGuiApplication::clipboard()->setText("r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1");
  Item("Einfuegen1")->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(board().CastlingAllowed(),
            kalvoran::rules::CanStillCastle::WhiteKingSide | kalvoran::rules::CanStillCastle::BlackQueenSide);
}

// Every executed move, the computer's too, is on disk at once; a new window starts with a
// fresh game and "Letzte Partie fortsetzen" brings every move back.
TEST_F(GameMenuTest, TheLastGameIsKeptAfterEveryMoveAndContinued) {
  messages.clear();
  Item("LetztePartieFortsetzen1")->trigger();
  EXPECT_EQ(MessageTexts(), QStringList{"Es ist noch keine Partie gespeichert."});

  ASSERT_TRUE(Play(Square::D2, Square::D4));
  EXPECT_TRUE(LastGame().contains("1. d4 *")) << LastGame().toStdString();
  ui().RadioGroup1Item1->setChecked(true);  // the computer plays Black: a new game
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() == 2 && !board().Thinking(); }));
  EXPECT_TRUE(LastGame().contains("1. e4 ")) << LastGame().toStdString();
  EXPECT_TRUE(LastGame().contains("[Black \"Computer (Stufe 3)\"]")) << LastGame().toStdString();
  const QStringList lines = Now().lines;
  ASSERT_EQ(lines.size(), 2);

  form.reset();
  Create();
  EXPECT_EQ(ui().ListBox1->count(), 0);
  messages.clear();
  Item("LetztePartieFortsetzen1")->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Now().lines, lines);
}

// A mate waits for "OK"; the game is on disk before that, the piece of a promotion included.
TEST_F(GameMenuTest, TheGameIsKeptBeforeTheMateMessageWaits) {
  QGuiApplication::clipboard()->setText("7k/4P3/6K1/8/8/8/8/8 w - - 0 1");
  Item("Einfuegen1")->trigger();
  board().OnPromotion = [](QObject*, Square, Square, char& piece) { piece = 'r'; };
  QByteArray keptAtMessage;
  SetMessageBoxHook([&](MessageKind, const QString&, const QString& text) {
    messages.push_back({MessageKind::Information, "", text});
    keptAtMessage = LastGame();
  });
  ASSERT_TRUE(Play(Square::E7, Square::E8));
  EXPECT_EQ(MessageTexts(), QStringList{"Schach Matt!"});
  EXPECT_TRUE(keptAtMessage.contains("1. e8=R# 1-0")) << keptAtMessage.toStdString();
}

// A loaded game that ends shows no message for its end, so the status line names it: the first
// reason in the order of the messages, as the line has room for one sentence.
TEST_F(GameMenuTest, ALoadedEndIsNamedInTheStatusLine) {
  struct {
    const char* name;
    const char* fen;
    const char* moves;
    const char* status;
  } const cases[] = {
      {"mate", "", "1. f3 e5 2. g4 Qh4# 0-1", "Schach Matt!"},
      {"stalemate", "k7/8/8/1Q6/8/8/8/7K w - - 0 1", "1. Qb6 1/2-1/2", "Remis durch Patt."},
      {"mate with too little material", "k7/8/1KN1N3/8/8/8/8/8 w - - 0 1", "1. Nc7# 1-0", "Schach Matt!"},
      {"too little material from the first move on", "k7/8/8/8/8/8/1r6/K1B5 w - - 0 1", "1. Bxb2 Kb8 2. Bc3 *",
       "Remis mangels Mattmaterial."},
      {"repetition with too little material", "7k/8/8/8/8/8/8/K5N1 w - - 0 1",
       "1. Nf3 Kg8 2. Ng1 Kh8 3. Nf3 Kg8 4. Ng1 Kh8 1/2-1/2", "Remis mangels Mattmaterial."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui().Buttonnew->click();
    messages.clear();
    const QString tags = *c.fen ? QString("[SetUp \"1\"]\n[FEN \"%1\"]\n\n").arg(c.fen) : QString();
    QGuiApplication::clipboard()->setText(tags + c.moves + "\n");
    Item("Einfuegen1")->trigger();
    EXPECT_TRUE(messages.empty()) << MessageTexts().join("\n").toStdString();
    EXPECT_EQ(ui().Label1->text().toStdString(), c.status);
    EXPECT_LE(ui().Label1->geometry().right(), ui().GroupBox3->contentsRect().right());
    EXPECT_TRUE(form->GameOver);
  }
}

// Both players computers: after a load "&Start" lets the computer play on from there.
TEST_F(GameMenuTest, TheComputerPlaysOnFromALoadedGameAfterStart) {
  ui().RadioGroup1Item1->setChecked(true);
  ui().RadioGroup2Item1->setChecked(true);
  Write("opening.pgn", "1. e4 e5 2. Nf3 *\n");
  Open("opening.pgn");
  EXPECT_TRUE(ui().ButtonMove->isVisible());
  EXPECT_EQ(ui().ButtonMove->text(), "&Start");
  EXPECT_FALSE(board().WhiteToMove());
  ui().ButtonMove->click();
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() >= 3; }));
  ui().ButtonMove->click();
  EXPECT_GE(ui().ListBox1->count(), 4);
}

// One computer: the person's next move after a load lets the computer answer.
TEST_F(GameMenuTest, TheComputerAnswersThePersonsFirstMoveAfterALoad) {
  ui().RadioGroup1Item1->setChecked(true);
  Write("opening.pgn", "1. e4 e5 *\n");
  Open("opening.pgn");
  EXPECT_TRUE(board().EngineHalted());
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() == 3 && !board().Thinking(); }));
  EXPECT_EQ(ui().ListBox1->count(), 4);
}

// Our rules end a game at a threefold repetition: the file is loaded up to there, and one
// sentence says so.
TEST_F(GameMenuTest, AGameOurRulesEndEarlierIsLoadedUpToThere) {
  Write("repetition.pgn", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. e4 e5 *\n");
  Open("repetition.pgn");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Nach unseren Regeln endet die Partie bei Zug 5 durch dreifache Stellungswiederholung, die weiteren Züge "
            "wurden nicht geladen.");
  EXPECT_EQ(ui().ListBox1->count(), 8);
  EXPECT_TRUE(form->GameOver);
}

}  // namespace
}  // namespace kalvoran::app::testing

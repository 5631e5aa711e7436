// The "&Partie" menu: games and positions out to files and the clipboard and back in, the
// game list of a file of several games, messages for bad input, and the game kept on disk
// after every move.
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <variant>

#include "app/GameDialogs.h"
#include "app/games/GameFiles.h"
#include "app/games/PlayerTags.h"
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
  ASSERT_EQ(bar.size(), 4);  // "&Beenden", "&Partie", "Hi&lfen", "&Hilfe"
  ASSERT_NE(bar[1]->menu(), nullptr);
  QStringList shown;
  for (const QAction* action : bar[1]->menu()->actions())
    if (!action->isSeparator()) shown << action->text() + " " + action->shortcut().toString();
  EXPECT_EQ(shown, (QStringList{"&Öffnen… Ctrl+O", "&Speichern unter… Ctrl+S", "Partie &kopieren (PGN) Ctrl+C",
                                "S&tellung kopieren (FEN) Ctrl+Shift+C", "&Einfügen (PGN oder FEN) Ctrl+V",
                                "Stellung &aufbauen… ", "&Diagramm exportieren… ", "&Diagramm kopieren ",
                                "&Arbeitsblatt drucken… ", "&Letzte Partie fortsetzen Ctrl+L", "&Frühere Partien ",
                                "&Gegner… ", "&Züge ansagen "}));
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
  Write("noking.pgn", "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*\n");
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
       "Datei „illegal.pgn“, Partie 1: Zug 2 (Nf3xe5) ist in dieser Stellung nicht erlaubt."},
      {"syntax error", [this] { Open("syntax.pgn"); },
       "Datei „syntax.pgn“, Partie 1: Zug 2 (Zz9) ist kein lesbarer Zug."},
      {"bad FEN tag", [this] { Open("badfen.pgn"); },
       "Datei „badfen.pgn“, Partie 1: Die Stellung im FEN-Tag ist ungültig."},
      {"FEN tag of an empty board", [this] { Open("noking.pgn"); },
       "Datei „noking.pgn“, Partie 1: Die Stellung im FEN-Tag ist ungültig: Jede Seite braucht genau einen "
       "König."},
      {"pasted game with a pawn on h8", paste("[SetUp \"1\"]\n[FEN \"4k2P/8/8/8/8/8/8/4K3 w - - 0 1\"]\n\n*"),
       "Partie 1: Die Stellung im FEN-Tag ist ungültig: Auf der ersten und der letzten Reihe darf kein Bauer "
       "stehen."},
      {"no game", [this] { Open("empty.pgn"); }, "Die Datei „empty.pgn“ enthält keine Partie."},
      {"FEN of seven ranks", paste("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1"),
       "Die Stellung (FEN) ist ungültig: Der Text ist keine Stellung."},
      {"FEN without a white king", paste("4k3/8/8/8/8/8/8/8 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Jede Seite braucht genau einen König."},
      {"FEN with a pawn on the last rank", paste("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Auf der ersten und der letzten Reihe darf kein Bauer stehen."},
      {"FEN with a pawn on h8", paste("4k2P/8/8/8/8/8/8/4K3 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Auf der ersten und der letzten Reihe darf kein Bauer stehen."},
      {"FEN with Black in check and White to move", paste("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Der schwarze König steht im Schach, obwohl Weiß am Zug ist."},
      {"FEN with seventeen white pieces", paste("4k3/8/8/8/3N4/NNNNNNNN/PPPPPPPP/4K3 w - - 0 1"),
       "Die Stellung (FEN) ist ungültig: Eine Seite hat mehr als 16 Figuren."},
      {"empty clipboard", paste(""), "Die Zwischenablage enthält keine Partie."},
      {"game of another variant", paste("[Variant \"Atomic\"]\n\n1. e4 e5 *"),
       "Partie 1: Variante „Atomic“ wird nicht unterstützt."},
      {"comma between moves", paste("1. e4, e5 *"),
       "Partie 1: Bei Zug 1 trennt ein Komma die Züge; PGN trennt sie mit Leerzeichen."},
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
  EXPECT_EQ(MessageTexts(),
            QStringList{"Datei „three.pgn“, Partie 2: Zug 2 (Ke3) ist in dieser Stellung nicht erlaubt."});
  EXPECT_EQ(ui().ListBox1->count(), 0);

  messages.clear();
  chosenGame = 2;
  Open("three.pgn");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ui().ListBox1->count(), 2);
  EXPECT_EQ(PieceAt(Square::D5), 'p');
}

// The list of a file's games, as shown at 100 %: every row is at least as tall as a line of its
// font, and the dots of "Ü" lie inside their row.
TEST_F(GameMenuTest, TheGameListShowsWholeLines) {
  SetGameQuestionHook(nullptr);
  Write("two.pgn", "[White \"Übel\"]\n[Black \"Ärger\"]\n\n1. e4 *\n\n[White \"Öde\"]\n[Black \"Ümit\"]\n\n1. d4 *\n");
  QStringList firstRow, headers;
  int current = -1;
  QList<QRect> rows;
  int lineHeight = 0, dotsAboveRow = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* list = dialog ? dialog->findChild<QTreeWidget*>() : nullptr;
    if (list == nullptr) return;
    for (int column = 0; column < list->columnCount(); ++column) {
      firstRow << list->topLevelItem(0)->text(column);
      headers << list->headerItem()->text(column);
    }
    current = list->indexOfTopLevelItem(list->currentItem());
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->visualItemRect(list->topLevelItem(i));
    const QFontMetrics metrics(list->font());
    lineHeight = metrics.height();
    // The text is centred in its row; where its "Ü" begins above the row's top, if it does.
    const int baseline = (rows[0].height() - metrics.height()) / 2 + metrics.ascent();
    dotsAboveRow = std::max(0, -(baseline + metrics.tightBoundingRect(QString::fromUtf8("Ü")).top()));
    dialog->reject();
  });
  Open("two.pgn");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(firstRow, (QStringList{"Übel", "Ärger", "", "*"}));
  EXPECT_EQ(headers, (QStringList{"Weiß", "Schwarz", "Datum", "Ergebnis"}));
  EXPECT_EQ(current, 0) << "the first game is chosen at first";
  for (const QRect& row : rows) EXPECT_GE(row.height(), lineHeight);
  EXPECT_EQ(dotsAboveRow, 0);
  EXPECT_EQ(ui().ListBox1->count(), 0);  // cancelled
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

// A game of one line is PGN even though its drawn result has a '/' like a position.
TEST_F(GameMenuTest, APastedOneLineGameWithADrawnResultIsReadAsAGame) {
  QGuiApplication::clipboard()->setText("1. e4 e5 2. Nf3 Nc6 1/2-1/2");
  Item("Einfuegen1")->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(PieceAt(Square::E4), 'P');
  EXPECT_EQ(PieceAt(Square::C6), 'n');
  EXPECT_TRUE(board().WhiteToMove());
}

// A diagram shows the board as the window does, turned too: h1, the bottom-right square of the
// upright board, is the top-left square of the turned one.
TEST_F(GameMenuTest, ACopiedDiagramIsTurnedWithTheBoard) {
  Item("DiagrammKopieren1")->trigger();
  const QImage upright = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
  board().SetWhiteOnTop(true);
  Item("DiagrammKopieren1")->trigger();
  const QImage turned = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(upright.isNull());
  ASSERT_EQ(turned.size(), upright.size());
  const int border = board().SizeOfBorder();
  const int square = board().SizeOfSquare();
  EXPECT_EQ(turned.copy(border, border, square, square),
            upright.copy(border + 7 * square, border + 7 * square, square, square));
  EXPECT_NE(turned.copy(border, border, square, square), upright.copy(border, border, square, square));
}

// An opened game goes out again with its own tags in their order, saved, copied and kept on
// disk; only Result follows the play. A new game, or a change of player, has the program's tags.
TEST_F(GameMenuTest, AnOpenedGameKeepsItsTags) {
  const QByteArray club =
      "[Event \"Vereinsabend\"]\n[Site \"Turnhalle\"]\n[Date \"2024.03.05\"]\n[Round \"4\"]\n"
      "[White \"Übermut, Anna\"]\n[Black \"Zug, Ben\"]\n[Result \"1-0\"]\n[ECO \"C40\"]\n\n1. e4 e5 2. Nf3 1-0\n";
  Write("club.pgn", club);
  Open("club.pgn");
  ASSERT_EQ(ui().ListBox1->count(), 3);
  nextFileName = File("again.pgn");
  Item("SpeichernUnter1")->trigger();
  QFile again(File("again.pgn"));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), club);
  Item("PartieKopieren1")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), club);
  EXPECT_EQ(LastGame(), club);

  // Played on, from an earlier move too: the tags stay, the result is the game's.
  ui().ButtonBack->click();
  ui().ButtonBack->click();
  ASSERT_TRUE(Play(Square::B8, Square::C6));
  QByteArray playedOn = club;
  playedOn.replace("[Result \"1-0\"]", "[Result \"*\"]").replace("1. e4 e5 2. Nf3 1-0", "1. e4 Nc6 *");
  EXPECT_EQ(LastGame(), playedOn);
  EXPECT_EQ(form->CurrentGamePgn(), playedOn);

  // Continued in a new window, the last game still has them.
  form.reset();
  Create();
  Item("LetztePartieFortsetzen1")->trigger();
  EXPECT_EQ(form->CurrentGamePgn(), playedOn);

  // A file whose moves lack the result at their end: the Result tag gives it.
  Write("unended.pgn", "[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3\n");
  Open("unended.pgn");
  ASSERT_EQ(ui().ListBox1->count(), 3);
  const QByteArray unended = form->CurrentGamePgn();
  EXPECT_TRUE(unended.contains("[Result \"1-0\"]") && unended.endsWith("2. Nf3 1-0\n")) << unended.toStdString();

  for (const auto& newGame : std::vector<std::function<void()>>{[this] { ui().Buttonnew->click(); },
                                                                [this] { ui().RadioGroup2Item1->setChecked(true); }}) {
    Open("club.pgn");
    newGame();
    const QByteArray pgn = form->CurrentGamePgn();
    EXPECT_FALSE(pgn.contains("Vereinsabend")) << pgn.toStdString();
    EXPECT_TRUE(pgn.contains("[Event \"Kalvoran – Schach\"]")) << pgn.toStdString();
  }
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
  // The box shows 3 from the start, but the engine plays the board's depth 1 until the box is
  // changed: the tag names the level that really played.
  EXPECT_TRUE(LastGame().contains("[Black \"Computer (Stufe 1)\"]")) << LastGame().toStdString();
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
// The player tag names the level the engine plays, read from the one place that sets the
// board's depth: levels above 8 keep their number while the depth stays at 8.
TEST_F(GameMenuTest, ThePlayerTagNamesTheLevelThatPlays) {
  ui().RadioGroup2Item1->setChecked(true);  // the computer plays White
  for (const int level : {5, 12, 1}) {
    ui().SpinEdit1->setValue(level);
    EXPECT_EQ(form->Level(), level);
    EXPECT_EQ(board().SearchDepth(), std::min(level, 8));
    const QByteArray pgn = form->CurrentGamePgn();
    EXPECT_TRUE(pgn.contains(QString("[White \"Computer (Stufe %1)\"]").arg(level).toUtf8())) << pgn.toStdString();
    // Each side's tag follows its own choice: Black is still played by a person.
    EXPECT_TRUE(pgn.contains("[Black \"Mensch\"]")) << pgn.toStdString();
  }
}

// A player tag is read back as the computer at its level for every level the panel offers, its
// lowest and highest included, and as a person for anything else.
TEST(PlayerTagTest, EveryLevelOfThePanelIsReadBack) {
  for (const int level : {kLowestLevel, 8, kHighestLevel}) {
    SCOPED_TRACE(level);
    const PlayerTag tag = ReadPlayerTag(WritePlayerTag({true, level}));
    EXPECT_TRUE(tag.computer);
    EXPECT_EQ(tag.level, level);
  }
  for (const char* text : {"Computer (Stufe 0)", "Computer (Stufe 21)", "Computer (Stufe 2x)", "Mensch", "Anna"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadPlayerTag(text).computer);
  }
}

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
  // The players come back from the file's tags.
  Write("opening.pgn", "[White \"Computer (Stufe 1)\"]\n[Black \"Computer (Stufe 1)\"]\n\n1. e4 e5 2. Nf3 *\n");
  Open("opening.pgn");
  EXPECT_TRUE(ui().ButtonMove->isVisible());
  EXPECT_EQ(ui().ButtonMove->text(), "&Start");
  EXPECT_FALSE(board().WhiteToMove());
  ui().ButtonMove->click();
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() >= 3; }));
  ui().ButtonMove->click();
  EXPECT_GE(ui().ListBox1->count(), 4);

  // Two computers of different levels: the panel has one level, and it takes White's.
  Write("levels.pgn", "[White \"Computer (Stufe 2)\"]\n[Black \"Computer (Stufe 5)\"]\n\n1. e4 *\n");
  Open("levels.pgn");
  EXPECT_EQ(form->Level(), 2);
  EXPECT_EQ(ui().ButtonMove->text(), "&Start");
  EXPECT_TRUE(ui().ButtonMove->isVisible());
  // A game that is over has nothing to start.
  Write("mate.pgn", "[White \"Computer (Stufe 1)\"]\n[Black \"Computer (Stufe 1)\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n");
  Open("mate.pgn");
  EXPECT_TRUE(form->GameOver);
  EXPECT_FALSE(ui().ButtonMove->isVisible());
}

// One computer: the person's next move after a load lets the computer answer.
TEST_F(GameMenuTest, TheComputerAnswersThePersonsFirstMoveAfterALoad) {
  ui().RadioGroup1Item1->setChecked(true);
  Write("opening.pgn", "[White \"Mensch\"]\n[Black \"Computer (Stufe 1)\"]\n\n1. e4 e5 *\n");
  Open("opening.pgn");
  EXPECT_TRUE(board().EngineHalted());
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() == 3 && !board().Thinking(); }));
  EXPECT_EQ(ui().ListBox1->count(), 4);
}

// A loaded game plays on with the players it was saved with: the computer whose turn it is
// moves at once, at the saved level; a file of other players is played by two persons.
TEST_F(GameMenuTest, ALoadedGamePlaysOnWithItsSavedPlayers) {
  Write("computer-to-move.pgn", "[White \"Mensch\"]\n[Black \"Computer (Stufe 2)\"]\n\n1. e4 *\n");
  Open("computer-to-move.pgn");
  EXPECT_TRUE(ui().RadioGroup1Item1->isChecked());
  EXPECT_TRUE(ui().RadioGroup2Item0->isChecked());
  EXPECT_TRUE(board().ComputerPlaysBlack());
  EXPECT_EQ(form->Level(), 2);
  EXPECT_EQ(board().SearchDepth(), 2);
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() == 2 && !board().Thinking(); }));
  EXPECT_EQ(ui().ListBox1->count(), 2);  // the loaded move and the computer's answer
  for (QWidget* delay : std::initializer_list<QWidget*>{ui().Label2, ui().ScrollBar1, ui().Label5})
    EXPECT_TRUE(delay->isVisible()) << delay->objectName().toStdString();

  // Another file's players are people: nobody moves by itself, and no new game was needed.
  Write("people.pgn", "[White \"Anna\"]\n[Black \"Computer (Stufe 99)\"]\n\n1. d4 *\n");
  Open("people.pgn");
  EXPECT_FALSE(board().ComputerPlaysWhite());
  EXPECT_FALSE(board().ComputerPlaysBlack());
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  kalvoran::platform::WaitForMessages(200);
  EXPECT_EQ(ui().ListBox1->count(), 1);
  for (QWidget* delay : std::initializer_list<QWidget*>{ui().Label2, ui().ScrollBar1, ui().Label5})
    EXPECT_FALSE(delay->isVisible()) << delay->objectName().toStdString();

  // White the computer's: its level is the one taken, and it moves at once.
  Write("white-computer.pgn", "[White \"Computer (Stufe 4)\"]\n[Black \"Mensch\"]\n\n1. e4 e5 *\n");
  Open("white-computer.pgn");
  EXPECT_TRUE(ui().RadioGroup2Item1->isChecked());
  EXPECT_TRUE(ui().RadioGroup1Item0->isChecked());
  EXPECT_TRUE(board().ComputerPlaysWhite());
  EXPECT_FALSE(board().ComputerPlaysBlack());
  EXPECT_EQ(form->Level(), 4);
  EXPECT_EQ(board().SearchDepth(), 4);
  ASSERT_TRUE(WaitUntil([&] { return ui().ListBox1->count() == 3 && !board().Thinking(); }));
  EXPECT_FALSE(board().WhiteToMove());
}

// Our rules end a game at a threefold repetition: the file is loaded up to there, and one
// sentence says so.
TEST_F(GameMenuTest, AGameOurRulesEndEarlierIsLoadedUpToThere) {
  Write("repetition.pgn",
        "[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
        "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. e4 e5 *\n");
  Open("repetition.pgn");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Nach unseren Regeln endet die Partie bei Zug 5 durch dreifache Stellungswiederholung, die weiteren Züge "
            "wurden nicht geladen.");
  EXPECT_EQ(ui().ListBox1->count(), 8);
  EXPECT_TRUE(form->GameOver);
  // The game goes out as it ended here, drawn, not with the file's result.
  EXPECT_TRUE(form->CurrentGamePgn().contains("[Result \"1/2-1/2\"]")) << form->CurrentGamePgn().toStdString();
}

}  // namespace
}  // namespace kalvoran::app::testing

// Games kept while they are played: a file of their own each, never overwritten by a new game,
// an opened file or another window; a failed write said once; the last unfinished game offered
// at start.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <chrono>
#include <thread>

#include "app/GameDialogs.h"
#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;

class AutosaveTest : public WindowTest {
 protected:
  QTemporaryDir files;

  void SetUp() override {
    WindowTest::SetUp();
    SetFileQuestionHook([this](FileQuestion) { return files.filePath("offen.pgn"); });
  }
  void TearDown() override {
    SetFileQuestionHook(nullptr);
    WindowTest::TearDown();
  }
  static QString Folder() { return Autosave().Folder(); }
  static QStringList KeptTexts() {
    QStringList texts;
    for (const KeptGame& game : Autosave().Games()) {
      QFile file(game.path);
      file.open(QIODevice::ReadOnly);
      texts << QString::fromUtf8(file.readAll());
    }
    return texts;
  }
  QAction* Item(const char* name) const { return form->findChild<QAction*>(name); }
  // The items of "Frühere Partien" as the menu shows them when it opens.
  QStringList KeptMenuTexts() const {
    auto* kept = form->findChild<QMenu*>("FrueherePartien1");
    if (!kept) return {};
    emit kept->aboutToShow();
    QStringList texts;
    for (const QAction* action : kept->actions()) texts << action->text();
    return texts;
  }
};

TEST_F(AutosaveTest, ANewGameAnOpenedFileAndASecondWindowEachKeepTheirOwnFile) {
  Create();
  ASSERT_TRUE(Play(Square::D2, Square::D4));
  ui().Buttonnew->click();
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  QStringList kept = KeptTexts();
  ASSERT_EQ(kept.size(), 2);
  EXPECT_TRUE(kept[0].contains("1. e4 *"));
  EXPECT_TRUE(kept[1].contains("1. d4 *"));  // the new game's first move kept the old game

  QFile opened(files.filePath("offen.pgn"));
  ASSERT_TRUE(opened.open(QIODevice::WriteOnly));
  opened.write("1. c4 *\n");
  opened.close();
  Item("Oeffnen1")->trigger();
  kept = KeptTexts();
  ASSERT_EQ(kept.size(), 3);
  EXPECT_TRUE(kept[0].contains("1. c4 *"));
  EXPECT_TRUE(kept[1].contains("1. e4 *"));

  // A second window plays its own game: neither writes into the other's.
  TForm1 second(nullptr, programDir.path());
  ASSERT_TRUE(second.ChessBrd1()->PlayHumanMove(Square::G1, Square::F3));
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  kept = KeptTexts();
  ASSERT_EQ(kept.size(), 4);
  EXPECT_EQ(kept.filter("1. c4 e5 *").size(), 1);
  EXPECT_EQ(kept.filter("1. Nf3 *").size(), 1);
}

TEST_F(AutosaveTest, TheNewestGamesAreKeptAndTheOldestGo) {
  Create();
  for (int game = 0; game < Autosave::kKept + 3; ++game) {
    ui().Buttonnew->click();
    ASSERT_TRUE(Play(Square::A2, Square::A3));
  }
  EXPECT_EQ(Autosave().Games().size(), static_cast<std::size_t>(Autosave::kKept));
}

TEST_F(AutosaveTest, AFailedWriteIsSaidOnceAndPlayGoesOn) {
  // A file where the folder should be: no user, root included, can keep a game there.
  QDir().mkpath(QFileInfo(Folder()).path());
  QFile blocker(Folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Create();
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  EXPECT_TRUE(ui().Label1->text().startsWith("Automatisches Speichern nicht möglich: "))
      << ui().Label1->text().toStdString();
  EXPECT_TRUE(ui().Label1->text().endsWith("."));
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(Play(Square::E7, Square::E5));
  EXPECT_TRUE(ui().Label1->text().isEmpty());  // said once; the next move clears the line as always
  ASSERT_TRUE(Play(Square::G1, Square::F3));
  EXPECT_TRUE(ui().Label1->text().isEmpty());
}

TEST_F(AutosaveTest, TheLastUnfinishedGameIsOfferedAtStartAndContinuedWithoutACopy) {
  Create();
  for (auto [f, t] : {std::pair{Square::E2, Square::E4}, {Square::E7, Square::E5}, {Square::G1, Square::F3}})
    ASSERT_TRUE(Play(f, t));
  form.reset();
  Create();
  EXPECT_EQ(ui().Label1->text(), QString::fromUtf8("Letzte Partie: 2 Züge – Strg+L zum Fortsetzen"));
  EXPECT_EQ(ui().ListBox1->count(), 0);  // offered, not opened

  QAction* continueLast = Item("LetztePartieFortsetzen1");
  EXPECT_EQ(continueLast->shortcut(), QKeySequence("Ctrl+L"));
  continueLast->trigger();
  EXPECT_EQ(ui().ListBox1->count(), 3);
  EXPECT_EQ(Autosave().Games().size(), 1u);  // the continued game replaced its old file

  const QStringList kept = KeptMenuTexts();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(kept[0].endsWith(QString::fromUtf8("– Mensch – Mensch, 2 Züge, *"))) << kept[0].toStdString();
}

// A game that ended is kept, but not offered to be continued.
TEST_F(AutosaveTest, AFinishedGameIsNotOfferedAtStart) {
  Create();
  ASSERT_TRUE(PlayFoolsMate());
  form.reset();
  Create();
  EXPECT_TRUE(ui().Label1->text().isEmpty()) << ui().Label1->text().toStdString();
  ASSERT_EQ(Autosave().Games().size(), 1u);
  EXPECT_EQ(Autosave().Games()[0].result, "0-1");
}

// Before any game the list says so. A position taken in without a move yet is kept and listed
// with the time it was written, but there is nothing to continue.
TEST_F(AutosaveTest, AKeptGameWithoutAMoveIsListedButNotOffered) {
  Create();
  EXPECT_EQ(KeptMenuTexts(), QStringList{"Es ist noch keine Partie gespeichert."});
  form.reset();
  Autosave kept;
  ASSERT_FALSE(kept.Keep("[White \"Mensch\"]\n[Black \"Mensch\"]\n\n*\n"));
  QFile file(kept.Games().at(0).path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
  file.close();
  Create();
  EXPECT_TRUE(ui().Label1->text().isEmpty()) << ui().Label1->text().toStdString();
  EXPECT_EQ(KeptMenuTexts(), QStringList{QString::fromUtf8("05.03.2024 14:30 – Mensch – Mensch, 0 Züge, *")});
}

// The list of kept games names White before Black, which only shows when the two differ.
TEST_F(AutosaveTest, TheKeptGamesMenuNamesWhiteThenBlack) {
  Create();
  ui().RadioGroup1Item1->setChecked(true);  // the computer plays Black
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  ASSERT_TRUE(WaitUntil([&] { return board().RecordEndMove() == 2 && !board().Thinking(); }));

  const QStringList kept = KeptMenuTexts();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(kept[0].endsWith(QString::fromUtf8("– Mensch – Computer (Stufe 1), 1 Zug, *"))) << kept[0].toStdString();
}

// A game that Black began counts its moves as the move list shows them: "1. ... e5" is a move.
TEST(KeptGame, AGameBlackBeganCountsItsMovesAsTheListDoes) {
  const char* const blackToMove =
      "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n\n";
  const struct {
    const char* moves;
    int count;
  } cases[] = {{"1... e5 *", 1}, {"1... e5 2. Nf3 *", 2}, {"1... e5 2. Nf3 Nc6 *", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    QTemporaryDir folder;
    Autosave kept(folder.path());
    ASSERT_FALSE(kept.Keep(QByteArray(blackToMove) + c.moves + "\n"));
    const std::vector<KeptGame> games = kept.Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves, c.count);
  }
}

// Two games written in the same instant, as a file system with coarse times records them: the
// one begun later counts as the newer.
TEST(KeptGame, OfTwoWrittenInTheSameInstantTheLaterBegunIsNewest) {
  QTemporaryDir folder;
  Autosave first(folder.path()), second(folder.path());
  ASSERT_FALSE(first.Keep("1. e4 *\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a later time in its name
  ASSERT_FALSE(second.Keep("1. d4 d5 2. c4 *\n"));
  const QDateTime instant = QDateTime::currentDateTime().addSecs(-60);
  for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files)) {
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(instant, QFileDevice::FileModificationTime));
  }
  const std::vector<KeptGame> games = Autosave(folder.path()).Games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].moves, 2);
  EXPECT_EQ(games[1].moves, 1);
}

// Games written with a later time than the one being kept (another window, a clock set back since):
// the oldest of the rest go, the game being kept never.
TEST(KeptGame, TheGameBeingKeptStaysWhenAllTheOthersLookNewer) {
  QTemporaryDir folder;
  for (int i = 0; i < Autosave::kKept; ++i) ASSERT_FALSE(Autosave(folder.path()).Keep("1. e4 *\n"));
  const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
  for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files)) {
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
  }
  Autosave current(folder.path());
  ASSERT_FALSE(current.Keep("1. d4 *\n"));
  ASSERT_FALSE(current.Keep("1. d4 d5 *\n"));
  const std::vector<KeptGame> games = Autosave(folder.path()).Games();
  ASSERT_EQ(games.size(), static_cast<std::size_t>(Autosave::kKept) + 1);
  QFile last(games.back().path);
  ASSERT_TRUE(last.open(QIODevice::ReadOnly));
  EXPECT_TRUE(last.readAll().contains("1. d4 d5 *"));
}

}  // namespace
}  // namespace kalvoran::app::testing

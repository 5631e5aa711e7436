// "Stellung aufbauen": the board edited with the mouse and the keyboard, the rights and the
// en-passant squares offered as the pieces allow, the FEN line following every change, every
// sentence that keeps "OK" disabled, and a set-up game through the window, saved and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/GameDialogs.h"
#include "app/classroom/SetupDialog.h"
#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

using kalvoran::rules::Square;
namespace notation = kalvoran::notation;

notation::FenPosition Fen(const char* text) {
  std::string error;
  return notation::ParseFen(text, error).value();
}

class SetupDialogTest : public ::testing::Test {
 protected:
  kalvoran::view::BoardLook look;
  std::unique_ptr<SetupDialog> dialog;

  void Open(const char* fen) {
    dialog = std::make_unique<SetupDialog>(Fen(fen), look);
    dialog->show();
  }
  // The middle of a square on the dialog's board, as it is drawn unturned.
  QPoint Centre(Square square) const {
    const int s = look.SizeOfSquare;
    return {look.SizeOfBorder + (kalvoran::rules::FileOfSquare(square) - 1) * s + s / 2,
            look.SizeOfBorder + (8 - kalvoran::rules::RankOfSquare(square)) * s + s / 2};
  }
  void Click(Square square) { QTest::mouseClick(&dialog->Board(), Qt::LeftButton, {}, Centre(square)); }
  void Drag(Square from, QPoint to) {
    QTest::mousePress(&dialog->Board(), Qt::LeftButton, {}, Centre(from));
    QTest::mouseMove(&dialog->Board(), to);
    QTest::mouseRelease(&dialog->Board(), Qt::LeftButton, {}, to);
  }
  void TypeFen(const QString& text) {
    dialog->FenLine()->selectAll();
    QTest::keyClicks(dialog->FenLine(), text);
  }
  QString FenShown() const { return dialog->FenLine()->text(); }
  QString ProblemLabel() const {
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (label->wordWrap()) return label->text();
    return {};
  }
  QStringList EnPassantOffered() const {
    QStringList items;
    for (int i = 0; i < dialog->EnPassantBox()->count(); ++i) items << dialog->EnPassantBox()->itemText(i);
    return items;
  }
};

TEST_F(SetupDialogTest, OpensWithTheGivenPositionAndFollowsTheMouseInTheFenLine) {
  Open("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_EQ(FenShown(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_TRUE(dialog->BlackToMoveButton()->isChecked());
  EXPECT_TRUE(dialog->OkButton()->isEnabled());

  // The chosen piece goes where the mouse clicks; the eraser empties.
  dialog->PaletteButton('n')->click();
  Click(Square::D4);
  EXPECT_EQ(FenShown(), "rnbqkbnr/pppppppp/8/8/3nP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  dialog->PaletteButton(' ')->click();
  Click(Square::E4);
  EXPECT_EQ(FenShown(), "rnbqkbnr/pppppppp/8/8/3n4/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  // Dragged to a square it moves; dragged off the board it is gone.
  Drag(Square::D4, Centre(Square::F5));
  EXPECT_EQ(FenShown(), "rnbqkbnr/pppppppp/8/5n2/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  Drag(Square::F5, QPoint(-30, 100));
  EXPECT_EQ(FenShown(), "rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");

  dialog->ClearButton()->click();
  EXPECT_EQ(FenShown(), "8/8/8/8/8/8/8/8 b - - 0 1");
  dialog->StartButton()->click();
  EXPECT_EQ(FenShown(), QString::fromUtf8(notation::kStartFen.data(), notation::kStartFen.size()));
}

TEST_F(SetupDialogTest, KeyboardMovesTheFocusAndPutsPiecesByGermanAndEnglishLetters) {
  Open("8/8/8/8/8/8/8/8 w - - 0 1");
  SetupBoard& board = dialog->Board();
  board.setFocus();
  // From a8: four to the right is e8.
  for (int i = 0; i < 4; ++i) QTest::keyClick(&board, Qt::Key_Right);
  EXPECT_EQ(board.FocusSquare(), Square::E8);
  QTest::keyClicks(&board, "k");
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClicks(&board, "d");  // German: Dame
  QTest::keyClick(&board, Qt::Key_Left);
  QTest::keyClicks(&board, "q");  // English: queen
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClicks(&board, "b");  // German: Bauer
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClicks(&board, "L");  // Läufer
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClicks(&board, "S");  // Springer
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClicks(&board, "T");  // Turm
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClicks(&board, "N");  // knight
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClicks(&board, "R");  // rook
  QTest::keyClick(&board, Qt::Key_Left);
  QTest::keyClicks(&board, "P");  // pawn
  QTest::keyClick(&board, Qt::Key_Left);
  QTest::keyClicks(&board, "K");
  EXPECT_EQ(FenShown(), "4k3/3qq3/3pBNRN/5KPR/8/8/8/8 w - - 0 1");
  // Delete empties the focus square; the edges hold the focus.
  QTest::keyClick(&board, Qt::Key_Delete);
  EXPECT_EQ(FenShown(), "4k3/3qq3/3pBNRN/6PR/8/8/8/8 w - - 0 1");
  for (int i = 0; i < 10; ++i) QTest::keyClick(&board, Qt::Key_Up);
  EXPECT_EQ(board.FocusSquare(), Square::F8);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&board, Qt::Key_Right);
  EXPECT_EQ(board.FocusSquare(), Square::H8);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&board, Qt::Key_Down);
  EXPECT_EQ(board.FocusSquare(), Square::H1);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&board, Qt::Key_Left);
  EXPECT_EQ(board.FocusSquare(), Square::A1);
}

TEST_F(SetupDialogTest, ArrowsFollowTheTurnedBoard) {
  look.WhiteOnTop = true;
  Open("8/8/8/8/8/8/8/8 w - - 0 1");
  dialog->Board().setFocus();
  QTest::keyClick(&dialog->Board(), Qt::Key_Right);
  QTest::keyClicks(&dialog->Board(), "K");
  // The top-left square of the turned board is h1; one to the right on the screen is g1.
  EXPECT_EQ(FenShown(), "8/8/8/8/8/8/8/6K1 w - - 0 1");
  // One down on the screen is g2, and the bottom edge is the eighth rank.
  QTest::keyClick(&dialog->Board(), Qt::Key_Down);
  QTest::keyClicks(&dialog->Board(), "k");
  EXPECT_EQ(FenShown(), "8/8/8/8/8/8/6k1/6K1 w - - 0 1");
  for (int i = 0; i < 8; ++i) QTest::keyClick(&dialog->Board(), Qt::Key_Down);
  EXPECT_EQ(dialog->Board().FocusSquare(), Square::G8);
}

// Every piece of the palette is named with its colour, and every castling right by its side.
TEST_F(SetupDialogTest, PaletteAndRightsAreNamedForTheirSide) {
  Open("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  const std::pair<char, const char*> pieces[] = {
      {'K', "weißer König"},    {'Q', "weiße Dame"},       {'R', "weißer Turm"},        {'B', "weißer Läufer"},
      {'N', "weißer Springer"}, {'P', "weißer Bauer"},     {'k', "schwarzer König"},    {'q', "schwarze Dame"},
      {'r', "schwarzer Turm"},  {'b', "schwarzer Läufer"}, {'n', "schwarzer Springer"}, {'p', "schwarzer Bauer"},
  };
  for (const auto& [letter, name] : pieces) {
    ASSERT_NE(dialog->PaletteButton(letter), nullptr) << letter;
    EXPECT_EQ(dialog->PaletteButton(letter)->accessibleName(), QString::fromUtf8(name)) << letter;
  }
  const std::pair<int, const char*> rights[] = {
      {1, "Weiß 0-0"}, {2, "Weiß 0-0-0"}, {4, "Schwarz 0-0"}, {8, "Schwarz 0-0-0"}};
  for (const auto& [bit, name] : rights) EXPECT_EQ(dialog->CastlingBox(bit)->text(), QString::fromUtf8(name)) << bit;
}

// Each right only while its king and rook stand on their squares; taken away with them.
TEST_F(SetupDialogTest, CastlingRightsAreOfferedOnlyWhereKingAndRookStand) {
  Open("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  for (const int bit : {1, 2, 4, 8}) {
    EXPECT_TRUE(dialog->CastlingBox(bit)->isEnabled()) << bit;
    EXPECT_TRUE(dialog->CastlingBox(bit)->isChecked()) << bit;
  }
  Drag(Square::H1, Centre(Square::H3));
  EXPECT_FALSE(dialog->CastlingBox(1)->isEnabled());
  EXPECT_FALSE(dialog->CastlingBox(1)->isChecked());
  EXPECT_EQ(FenShown(), "r3k2r/8/8/8/8/7R/8/R3K3 w Qkq - 0 1");
  // Back on its square, the right is offered again but not given by itself.
  Drag(Square::H3, Centre(Square::H1));
  EXPECT_TRUE(dialog->CastlingBox(1)->isEnabled());
  EXPECT_FALSE(dialog->CastlingBox(1)->isChecked());
  dialog->CastlingBox(1)->click();
  EXPECT_EQ(FenShown(), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // The black king away: neither black right.
  Drag(Square::E8, Centre(Square::D8));
  EXPECT_FALSE(dialog->CastlingBox(4)->isEnabled());
  EXPECT_FALSE(dialog->CastlingBox(8)->isEnabled());
  EXPECT_EQ(FenShown(), "r2k3r/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  dialog->CastlingBox(2)->click();
  EXPECT_EQ(FenShown(), "r2k3r/8/8/8/8/8/8/R3K2R w K - 0 1");
}

// Only the squares a double step of the side that just moved can have crossed.
TEST_F(SetupDialogTest, EnPassantIsOfferedWhereADoubleStepCanJustHaveBeenMade) {
  Open("4k3/8/8/3pP1p1/1P6/8/8/4K3 w - - 0 1");
  EXPECT_EQ(EnPassantOffered(), (QStringList{QString::fromUtf8("–"), "d6", "g6"}));
  dialog->EnPassantBox()->setCurrentIndex(1);
  EXPECT_EQ(FenShown(), "4k3/8/8/3pP1p1/1P6/8/8/4K3 w - d6 0 1");
  // Black to move: the white pawn on b4 came from b2.
  dialog->BlackToMoveButton()->click();
  EXPECT_EQ(EnPassantOffered(), (QStringList{QString::fromUtf8("–"), "b3"}));
  EXPECT_EQ(FenShown(), "4k3/8/8/3pP1p1/1P6/8/8/4K3 b - - 0 1");
  // A piece on the square the pawn came from: no double step.
  dialog->PaletteButton('N')->click();
  Click(Square::B2);
  EXPECT_EQ(EnPassantOffered(), (QStringList{QString::fromUtf8("–")}));
  EXPECT_FALSE(dialog->EnPassantBox()->isEnabled());
}

TEST_F(SetupDialogTest, EditedFenTakesEffectAndOkWaitsForAPlayablePosition) {
  Open("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  const struct {
    const char* fen;
    const char* problem;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", "Jede Seite braucht genau einen König."},
      {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "Jede Seite braucht genau einen König."},
      {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "Auf der ersten und der letzten Reihe darf kein Bauer stehen."},
      {"p3k3/8/8/8/8/8/8/4K3 w - - 0 1", "Auf der ersten und der letzten Reihe darf kein Bauer stehen."},
      {"4k3/8/8/8/8/7Q/PPPPPPPP/QQQQKQQQ w - - 0 1", "Eine Seite hat mehr als 16 Figuren."},
      {"4k3/8/8/8/8/8/4Q3/4K3 b - - 0 1", ""},
      {"4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1", "Der schwarze König steht im Schach, obwohl Weiß am Zug ist."},
      {"4k3/4q3/8/8/8/8/8/4K3 b - - 0 1", "Der weiße König steht im Schach, obwohl Schwarz am Zug ist."},
      {"4k3/8/8/8/8/8/8/4K3 x", "Die Stellung (FEN) ist ungültig: Am Zug ist „w“ (Weiß) oder „b“ (Schwarz)."},
      {"4k3/8/8",
       "Die Stellung (FEN) ist ungültig: Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    TypeFen(c.fen);
    // The line keeps what is typed; the rest of the dialog follows it.
    EXPECT_EQ(FenShown(), c.fen);
    EXPECT_EQ(ProblemLabel(), QString::fromUtf8(c.problem));
    EXPECT_EQ(dialog->OkButton()->isEnabled(), *c.problem == '\0');
  }
  TypeFen("4k3/8/8/8/8/8/8/R3K2R b KQ - 0 1");
  EXPECT_TRUE(dialog->BlackToMoveButton()->isChecked());
  EXPECT_TRUE(dialog->CastlingBox(1)->isChecked());
  EXPECT_TRUE(dialog->CastlingBox(2)->isChecked());
  EXPECT_EQ(dialog->Board().Placement().substr(56), "R   K  R");
  // A change on the board writes the line anew.
  dialog->ClearButton()->click();
  EXPECT_EQ(FenShown(), "8/8/8/8/8/8/8/8 b - - 0 1");
  EXPECT_EQ(ProblemLabel(), QString::fromUtf8("Jede Seite braucht genau einen König."));
}

// Through the window: the dialog opens with the game's position; "Abbrechen" changes nothing;
// "OK" starts a new game from the position, which is saved with SetUp/FEN and read back whole.
class SetupThroughWindowTest : public WindowTest {
 protected:
  QTemporaryDir files;
  QString openedWith;
  std::function<void(SetupDialog&)> answer;

  void SetUp() override {
    WindowTest::SetUp();
    SetSetupDialogHook([this](SetupDialog& dialog) {
      openedWith = dialog.FenLine()->text();
      answer(dialog);
    });
    Create();
  }
  void TearDown() override {
    SetSetupDialogHook(nullptr);
    SetFileQuestionHook(nullptr);
    WindowTest::TearDown();
  }
  void SetUpPosition() { form->findChild<QAction*>("StellungAufbauen1")->trigger(); }
};

TEST_F(SetupThroughWindowTest, OkStartsAGameThatIsSavedAndReadBackWhole) {
  ASSERT_TRUE(Play(Square::E2, Square::E4));
  const QString before = board().Position();
  answer = [](SetupDialog& dialog) {
    dialog.FenLine()->setText("x");
    dialog.reject();
  };
  SetUpPosition();
  EXPECT_TRUE(openedWith.startsWith("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq "))
      << openedWith.toStdString();
  EXPECT_EQ(board().Position(), before);
  EXPECT_EQ(board().CurrentMove(), 1);
  EXPECT_FALSE(board().WhiteToMove());

  // A mate in two: White to move, rights on the queen's side only.
  answer = [](SetupDialog& dialog) {
    dialog.ClearButton()->click();
    dialog.FenLine()->selectAll();
    QTest::keyClicks(dialog.FenLine(), "r3k3/ppp5/8/8/8/8/5PPP/R3K2R w KQq - 0 1");
    dialog.OkButton()->click();
  };
  SetUpPosition();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(board().Position(), QString("r   k   ppp                                          PPPR   K  R"));
  EXPECT_TRUE(board().WhiteToMove());
  EXPECT_EQ(board().CastlingAllowed(), 1 | 2 | 8);
  ASSERT_TRUE(Play(Square::E1, Square::C1));
  ASSERT_TRUE(Play(Square::A7, Square::A5));

  const QString path = files.filePath("setup.pgn");
  SetFileQuestionHook([path](FileQuestion) { return QString(path); });
  form->findChild<QAction*>("SpeichernUnter1")->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pgn = file.readAll();
  EXPECT_TRUE(pgn.contains("[SetUp \"1\"]")) << pgn.toStdString();
  EXPECT_TRUE(pgn.contains("[FEN \"r3k3/ppp5/8/8/8/8/5PPP/R3K2R w KQq - 0 1\"]")) << pgn.toStdString();
  const QString after = board().Position();
  ui().Buttonnew->click();
  form->findChild<QAction*>("Oeffnen1")->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(board().Position(), after);
  EXPECT_EQ(board().RecordEndMove(), 2);
  EXPECT_TRUE(board().WhiteToMove());
  board().GoToMove(1, true);
  EXPECT_EQ(board().Position(), QString("r   k   ppp                                          PPPR   K  R"));
}

}  // namespace
}  // namespace kalvoran::app::testing

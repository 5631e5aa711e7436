// The board to assistive technology: a table of 64 named cells in the order the screen shows
// them, the focused and the selected cell, the description, and the events that tell a screen
// reader what changed. Read through Qt's accessibility interfaces, as the AT-SPI bridge reads them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "board/ChessBrd.h"
#include "board/access/BoardAccessible.h"
#include "board/access/SpokenText.h"
#include "board/notation/Fen.h"

namespace {
using kalvoran::rules::Square;

// A board in a window behind a line edit, painted, focused by Tab.
struct AccessibleBoard : testing::Test {
  // Declared first because the two widgets below are created as its children. It also owns them:
  // they are deleted with the window, not by the fixture.
  QWidget window;
  // Created before the board because Qt's Tab order follows the order of creation; this is what
  // makes Tab lead from here to the board.
  QLineEdit* before = new QLineEdit(&window);
  TChessBrd* board = new TChessBrd(&window);

  AccessibleBoard() {
    // Installed before anything asks for the board's interface, since Qt keeps the interface it
    // first made for an object and would go on returning it.
    kalvoran::access::InstallBoardAccessibility();
    window.resize(640, 640);
    before->setGeometry(400, 0, 100, 20);
    board->SetLeft(16);
    board->SetTop(16);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the Tab key below depends on
    // this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Gives the board up to five seconds to paint, handling events meanwhile, without which no
    // paint would happen.
    QElapsedTimer waited;
    waited.start();
    while (!board->FirstPaintDone() && waited.elapsed() < 5000) QApplication::processEvents();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(board->hasFocus());
  }

  QAccessibleInterface* Board() const { return QAccessible::queryAccessibleInterface(board); }
  // Goes through Board() unchecked, so a missing interface crashes here; the first test asserts
  // both before it uses them.
  QAccessibleTableInterface* Table() const { return Board()->tableInterface(); }
  QString CellName(int row, int column) const { return Table()->cellAt(row, column)->text(QAccessible::Name); }
  void Key(int key) { QTest::keyClick(board, static_cast<Qt::Key>(key)); }
  // A failed ASSERT leaves only this helper, not the test that called it. The empty second
  // argument loads the position without any moves.
  void LoadPosition(const char* fen) {
    std::string error;
    const auto position = kalvoran::notation::ParseFen(fen, error);
    ASSERT_TRUE(position) << error;
    ASSERT_TRUE(board->LoadGame(*position, {}));
  }
};

TEST_F(AccessibleBoard, IsATableOf64NamedCellsInTheOrderOfTheScreen) {
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->role(), QAccessible::Table);
  EXPECT_EQ(Board()->text(QAccessible::Name), "Schachbrett");
  board->setAccessibleName("Brett der Partie");  // a name the window gives goes first
  EXPECT_EQ(Board()->text(QAccessible::Name), "Brett der Partie");
  board->setAccessibleName({});
  ASSERT_NE(Table(), nullptr);
  EXPECT_EQ(Table()->rowCount(), 8);
  EXPECT_EQ(Table()->columnCount(), 8);
  EXPECT_EQ(Board()->childCount(), 64);
  // Leaves e2 empty and puts a pawn on e4, so the names below have to follow the game and not just
  // the starting position.
  ASSERT_TRUE(board->PlayHumanMove(Square::E2, Square::E4));
  struct Case {
    bool turned;
    int row, column;
    const char* name;
  };
  // Rows and columns count from the top left of the screen. Unturned, row 4 and column 4 mean file
  // a + 4 = e and rank 8 - 4 = 4; turned, row 3 and column 3 mean file h - 3 = e and rank 1 + 3 =
  // 4. Both are e4.
  const Case cases[] = {
      {false, 0, 0, "a8, schwarzer Turm"}, {false, 0, 3, "d8, schwarze Dame"},   {false, 0, 4, "e8, schwarzer König"},
      {false, 7, 7, "h1, weißer Turm"},    {false, 7, 6, "g1, weißer Springer"}, {false, 7, 5, "f1, weißer Läufer"},
      {false, 7, 3, "d1, weiße Dame"},     {false, 4, 4, "e4, weißer Bauer"},    {false, 3, 3, "d5, leer"},
      {false, 6, 4, "e2, leer"},           {true, 0, 0, "h1, weißer Turm"},      {true, 3, 3, "e4, weißer Bauer"},
      {true, 7, 7, "a8, schwarzer Turm"},  {true, 7, 4, "d8, schwarze Dame"},
  };
  for (const Case& c : cases) {
    board->SetWhiteOnTop(c.turned);
    EXPECT_EQ(CellName(c.row, c.column), QString::fromUtf8(c.name)) << c.row << ' ' << c.column;
    // Fetched again after each turn, as the same row and column then stand for another square.
    QAccessibleInterface* cell = Table()->cellAt(c.row, c.column);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    // Children are numbered row by row: row 3, column 3 is child 27. The next line checks the way
    // back from the cell to its number.
    EXPECT_EQ(Board()->child(c.row * 8 + c.column), cell);
    EXPECT_EQ(Board()->indexOfChild(cell), c.row * 8 + c.column);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c.column);
    // The cell lies over its square on the screen.
    const QPoint centre = cell->rect().center();
    // rect() and childAt() both use screen coordinates, so the point needs no conversion.
    EXPECT_EQ(Board()->childAt(centre.x(), centre.y()), cell);
  }
  // The headers name each column's file and each row's rank, in the order the screen shows them.
  for (const bool turned : {false, true}) {
    board->SetWhiteOnTop(turned);
    for (int i = 0; i < 8; ++i) {
      // Turned, i = 2 gives file f for the column and rank 3 for the row.
      EXPECT_EQ(Table()->columnDescription(i), QString(QChar(turned ? 'h' - i : 'a' + i))) << turned << ' ' << i;
      EXPECT_EQ(Table()->rowDescription(i), QString(QChar(turned ? '1' + i : '8' - i))) << turned << ' ' << i;
    }
  }
}

TEST_F(AccessibleBoard, TheFocusSquareIsTheFocusedCellAndThePickedUpPieceTheSelectedOne) {
  // The focus starts bottom left: a1, or h8 on a turned board.
  QAccessibleInterface* a1 = Table()->cellAt(7, 0);
  // Compares pointers, so the board has to return the same cell object each time it is asked for
  // the same square.
  EXPECT_EQ(Board()->focusChild(), a1);
  EXPECT_TRUE(a1->state().focused);
  Key(Qt::Key_Right);
  Key(Qt::Key_Up);
  // Right leads from a1 to b1 and Up to b2, which is the second row from the bottom: row 6, column
  // 1.
  QAccessibleInterface* b2 = Table()->cellAt(6, 1);
  EXPECT_EQ(Board()->focusChild(), b2);
  EXPECT_TRUE(b2->state().focused);
  EXPECT_FALSE(a1->state().focused);
  EXPECT_EQ(Table()->selectedCellCount(), 0);
  Key(Qt::Key_Return);  // picks up the pawn on b2
  EXPECT_TRUE(b2->state().selected);
  EXPECT_EQ(Table()->selectedCellCount(), 1);
  EXPECT_EQ(Table()->selectedCells(), QList<QAccessibleInterface*>{b2});
  Key(Qt::Key_Escape);
  EXPECT_FALSE(b2->state().selected);
  // Shift+Tab takes the focus back out of the board. Without it no cell may report itself as
  // focused, not even the one the keys last reached.
  QTest::keyClick(board, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Board()->focusChild(), nullptr);
  EXPECT_FALSE(b2->state().focused);
}

TEST_F(AccessibleBoard, TheDescriptionSaysWhoseMoveItIsAndTheMoveToldLast) {
  struct Case {
    const char* fen;
    const char* description;
  };
  // The third position has two bare kings and is still described by whose move it is; the draws
  // below come from a move played on the board.
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "Weiß am Zug."},
      {"4k3/8/8/8/8/8/4r3/4K3 w - -", "Weiß am Zug, Schach."},
      {"4k3/8/8/8/8/8/8/4K3 b - -", "Schwarz am Zug."},
      {"4k3/8/8/8/8/8/4R3/4K3 b - -", "Schwarz am Zug, Schach."},
  };
  for (const Case& c : cases) {
    LoadPosition(c.fen);
    EXPECT_EQ(Board()->text(QAccessible::Description), QString::fromUtf8(c.description)) << c.fen;
  }
  // A game ended by a draw: a stalemate names the side that cannot move, any other draw the game.
  const struct {
    const char* fen;
    Square from, to;
    const char* description;
  } ends[] = {
      {"k7/8/8/1Q6/8/8/8/7K w - -", Square::B5, Square::B6, "Schwarz ist patt."},
      {"k7/8/8/8/8/8/1r6/K1B5 w - -", Square::C1, Square::B2, "Die Partie ist remis."},
  };
  for (const auto& end : ends) {
    LoadPosition(end.fen);
    // The move has to be played and not loaded, since it is what ends the game.
    ASSERT_TRUE(board->PlayHumanMove(end.from, end.to)) << end.fen;
    EXPECT_EQ(Board()->text(QAccessible::Description), QString::fromUtf8(end.description)) << end.fen;
  }
  // Fool's mate: the move is told, then the position says how the game ended.
  board->NewGame();
  for (const auto& [from, to] : {std::pair{Square::F2, Square::F3}, {Square::E7, Square::E5}, {Square::G2, Square::G4}})
    ASSERT_TRUE(board->PlayHumanMove(from, to));
  ASSERT_TRUE(board->PlayHumanMove(Square::D8, Square::H4));
  // The test hands over the sentence itself. It comes after the move because the told text belongs
  // to the position on the board at that moment; the description puts it in front of the
  // position's own text.
  kalvoran::access::Announce(*board, QString::fromUtf8("Schwarz: Dame d8 nach h4, Schachmatt."));
  EXPECT_EQ(Board()->text(QAccessible::Description),
            QString::fromUtf8("Schwarz: Dame d8 nach h4, Schachmatt. Weiß ist schachmatt."));
  // Another position: the move told no longer belongs to it.
  ASSERT_TRUE(board->StepBack());
  EXPECT_EQ(Board()->text(QAccessible::Description), QString::fromUtf8("Schwarz am Zug."));
}

TEST(SpokenText, NamesEveryPieceWithItsColour) {
  // Upper case is White and lower case Black, as in FEN. The adjective follows the noun's gender,
  // so the queen alone has "weiße" and "schwarze". A space stands for an empty square and has no
  // name.
  const std::pair<char, const char*> cases[] = {
      {'K', "weißer König"},
      {'Q', "weiße Dame"},
      {'R', "weißer Turm"},
      {'B', "weißer Läufer"},
      {'N', "weißer Springer"},
      {'P', "weißer Bauer"},
      {'k', "schwarzer König"},
      {'q', "schwarze Dame"},
      {'r', "schwarzer Turm"},
      {'b', "schwarzer Läufer"},
      {'n', "schwarzer Springer"},
      {'p', "schwarzer Bauer"},
      {' ', ""},
  };
  for (const auto& [letter, name] : cases) EXPECT_EQ(kalvoran::access::PieceName(letter), QString::fromUtf8(name));
}

TEST(SpokenText, TellsAMoveInWords) {
  using kalvoran::board::MovePlayed;
  // Fills what every move needs; '\0' means no promotion. The cases then set only the flags they
  // are about.
  auto move = [](Square from, Square to, char piece, bool white) {
    MovePlayed m;
    m.move = {from, to, '\0'};
    m.piece = piece;
    m.white = white;
    return m;
  };
  MovePlayed knight = move(Square::G8, Square::F6, 'n', false);
  knight.check = true;
  MovePlayed capture = move(Square::F1, Square::B5, 'B', true);
  capture.captured = 'n';
  // Castling is given as the king's move. Both cases carry the same flag, so the target square
  // tells them apart: the g-file is short, the c-file long.
  MovePlayed shortCastle = move(Square::E1, Square::G1, 'K', true);
  shortCastle.castling = true;
  MovePlayed longCastle = move(Square::E8, Square::C8, 'k', false);
  longCastle.castling = true;
  // The sentence names d6, where the capturing pawn lands, although the captured pawn stood on d5.
  MovePlayed enPassant = move(Square::E5, Square::D6, 'P', true);
  enPassant.captured = 'p';
  enPassant.enPassant = true;
  MovePlayed promotion = move(Square::E7, Square::E8, 'P', true);
  // The promotion letter is lower case even for White, while the piece itself stays the pawn that
  // moved.
  promotion.move.promotion = 'q';
  // A mate is also a check, so both are set, and the sentence must say only "Schachmatt".
  promotion.check = promotion.mate = true;
  const std::pair<MovePlayed, const char*> cases[] = {
      {knight, "Schwarz: Springer g8 nach f6, Schach."},
      {capture, "Weiß: Läufer f1 schlägt Springer auf b5."},
      {shortCastle, "Weiß: kurze Rochade."},
      {longCastle, "Schwarz: lange Rochade."},
      {enPassant, "Weiß: Bauer e5 schlägt Bauer auf d6 en passant."},
      {promotion, "Weiß: Bauer e7 nach e8, wird Dame, Schachmatt."},
  };
  for (const auto& [played, sentence] : cases)
    EXPECT_EQ(kalvoran::access::MoveSentence(played), QString::fromUtf8(sentence));
}

}  // namespace

// The component shell: values at creation, property writers, stored form, lifecycle, and the
// game model wired to the drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaProperty>
#include <QPainter>
#include <functional>
#include <set>

#include "ViewHost.h"
#include "board/ChessBrd.h"
#include "board/ChessBrdTestSeam.h"

using kalvoran::platform::ComponentState::Designing;

namespace {
using kalvoran::rules::CastleSet;
using kalvoran::rules::Square;
using kalvoran::view::CoordSet;
namespace CanStillCastle = kalvoran::rules::CanStillCastle;
namespace DisplayCoords = kalvoran::view::DisplayCoords;

const QString kStart = QString::fromStdString(testing_board::kStart);

// Looks the property up by name in the meta-object, so inherited ones such as Width and Height are
// found too. The index check is not fatal: an unknown name gives index -1, an invalid
// QMetaProperty and an invalid QVariant, so the caller's comparison fails as well instead of
// crashing.
QVariant Read(TChessBrd& board, const char* name) {
  const QMetaObject* mo = board.metaObject();
  const int index = mo->indexOfProperty(name);
  EXPECT_GE(index, 0) << name;
  return mo->property(index).read(&board);
}

// The single colour lets a test recognise the bitmap later from one pixel, as the texture check on
// SquareDark does.
kalvoran::platform::Bitmap Filled(int width, int height, QRgb colour) {
  kalvoran::platform::Bitmap bitmap(width, height);
  bitmap.Surface().fill(colour);
  return bitmap;
}

// Counts the full redraws of a board through its OnPaint event.
struct PaintCounter {
  int paints = 0;
  // Takes over the board's OnPaint slot, replacing a handler set earlier. The handler holds the
  // counter's own address, so a counter must not be copied or moved, and must exist for as long as
  // the board can still raise OnPaint.
  explicit PaintCounter(TChessBrd& board) {
    board.OnPaint = [this](QObject*) { ++paints; };
  }
};

// --- Creation --------------------------------------------------------------------------------

TEST(ChessBrdCreation, PublishedPropertiesInDeclarationOrder) {
  // The order matters as well as the names: the stored form tests expect lines in declaration
  // order. A new published property needs its entry here at the place where it is declared.
  const char* expected[] = {
      "AnimateMoves",    "AnimationDelay",     "BoardLines",         "BorderBitmap",    "BorderColor",
      "CastlingAllowed", "ComputerPlaysBlack", "ComputerPlaysWhite", "Thinking",        "CoordFont",
      "CurrentMove",     "CustomPieceSet",     "DisplayCoords",      "CustomEngine",    "EnPassant",
      "LineStyle",       "Position",           "Resizable",          "ResizeMinSize",   "ResizeMaxSize",
      "SearchDepth",     "SizeOfBorder",       "SizeOfSquare",       "SquareColorDark", "SquareColorLight",
      "SquareDark",      "SquareLight",        "WhiteOnTop",         "WhiteToMove",     "ThinkingPriority",
      "Version"};
  const QMetaObject& mo = TChessBrd::staticMetaObject;
  // propertyCount() includes the inherited properties and propertyOffset() is where the board's
  // own begin, so the difference counts only its own. This has to be fatal: with fewer properties
  // than names, the loop below would ask for indexes past the end.
  ASSERT_EQ(mo.propertyCount() - mo.propertyOffset(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < static_cast<int>(std::size(expected)); ++i)
    EXPECT_STREQ(mo.property(mo.propertyOffset() + i).name(), expected[i]);
}

TEST(ChessBrdCreation, ValuesAtCreation) {
  // Both kinds of board must start with the same values. What differs between them is the engine's
  // thread, checked at the end of the loop body.
  for (unsigned state : {0u, Designing}) {
    TChessBrd board(nullptr, state);
    const struct {
      const char* name;
      QVariant value;
    } cases[] = {
        {"AnimateMoves", true},
        {"AnimationDelay", 0},
        {"BoardLines", false},
        {"BorderColor", QColor(kalvoran::platform::clBlack)},
        {"CastlingAllowed", QVariant::fromValue<CastleSet>(CanStillCastle::All)},
        {"ComputerPlaysBlack", false},
        {"ComputerPlaysWhite", false},
        {"Thinking", false},
        {"CurrentMove", 1},
        {"DisplayCoords", QVariant::fromValue<CoordSet>(0)},
        {"CustomEngine", false},
        {"EnPassant", QVariant::fromValue(Square::None)},
        {"Position", kStart},
        {"Resizable", false},
        {"ResizeMinSize", 100},
        {"ResizeMaxSize", 1000},
        {"SearchDepth", 1},
        {"SizeOfBorder", 24},
        {"SizeOfSquare", 40},
        {"SquareColorDark", QColor(kalvoran::platform::clGray)},
        {"SquareColorLight", QColor(kalvoran::platform::clSilver)},
        {"WhiteOnTop", false},
        {"WhiteToMove", true},
        {"ThinkingPriority", QVariant::fromValue(kalvoran::platform::ThreadPriority::Normal)},
        {"Version", QString()},
        {"Width", 368},
        {"Height", 368},
    };
    // Width and Height follow from the sizes in the table: 8 squares of 40 and two borders of 24
    // give 8 * 40 + 2 * 24 = 368.
    for (const auto& c : cases) EXPECT_EQ(Read(board, c.name), c.value) << c.name << " state " << state;
    // The accessors return an object even when no picture is set, so an unset picture shows as an
    // empty bitmap, not as a null pointer.
    for (kalvoran::platform::Bitmap* b :
         {board.BorderBitmap(), board.CustomPieceSet(), board.SquareDark(), board.SquareLight()})
      EXPECT_TRUE(b->Empty());
    EXPECT_EQ(*board.LineStyle(), kalvoran::platform::Pen());
    EXPECT_EQ(board.CoordFont()->Name, "Arial");
    EXPECT_EQ(board.CoordFont()->Size, 7);
    EXPECT_EQ(board.CoordFont()->Color, QColor(kalvoran::platform::clWhite));
    EXPECT_EQ(board.CoordFont()->Pitch, kalvoran::platform::FontPitch::Default);
    // A piece cell is a sixth of the set's width, so 240 gives cells of 40, which match the
    // default square size.
    EXPECT_EQ(board.BuiltInPieceSet()->Width(), 240);
    EXPECT_EQ(board.PieceImages().Count(), 12);
    EXPECT_EQ(board.BoardLeft(), 24);
    EXPECT_EQ(board.BoardTop(), 24);
    EXPECT_EQ(board.PromotionPiece(), 'q');
    EXPECT_TRUE(board.EngineHalted());
    EXPECT_FALSE(board.GameEndReported());
    EXPECT_FALSE(board.FirstPaintDone());
    // The timer stays off until the first paint, which arms it; the lifecycle tests check that
    // side.
    EXPECT_FALSE(board.BoardTimer()->Active());
    // Only the ordinary board, with state 0, has an engine thread; the designing one has none.
    EXPECT_EQ(TChessBrdTestSeam::Engine(board).Thread() != nullptr, state == 0);
  }
}

// --- Writers ---------------------------------------------------------------------------------

TEST(ChessBrdWriters, CutAndIgnoreRules) {
  // One board goes through the whole table, so the rows depend on their order: a refused write
  // must leave the value that an earlier row stored.
  TChessBrd board(nullptr, Designing);
  // Limits move with each other. A ResizeMinSize of 2000 is cut to the maximum of 1000; after it
  // becomes 150, a ResizeMaxSize of 50 is raised to 150. En passant takes E3 and E6 but ignores E4
  // and None, so E3 stays. In "init " just the n is a piece letter: the other characters become
  // blanks and the string is padded to 64. DisplayCoords keeps its four low bits, so 0xFF reads
  // back as 15.
  const struct {
    const char* name;
    QVariant written, read;
  } cases[] = {
      {"SearchDepth", 0, 1},
      {"SearchDepth", -5, 1},
      {"SearchDepth", 8, 8},
      {"SearchDepth", 20, 8},
      {"SearchDepth", 5, 5},
      {"ResizeMinSize", 2000, 1000},
      {"ResizeMinSize", 150, 150},
      {"ResizeMaxSize", 50, 150},
      {"ResizeMaxSize", 900, 900},
      {"Version", QString("1.0"), QString()},
      {"CurrentMove", 7, 1},
      {"Thinking", true, false},
      {"EnPassant", QVariant::fromValue(Square::E3), QVariant::fromValue(Square::E3)},
      {"EnPassant", QVariant::fromValue(Square::E4), QVariant::fromValue(Square::E3)},
      {"EnPassant", QVariant::fromValue(Square::None), QVariant::fromValue(Square::E3)},
      {"EnPassant", QVariant::fromValue(Square::E6), QVariant::fromValue(Square::E6)},
      {"CastlingAllowed", QVariant::fromValue<CastleSet>(5), QVariant::fromValue<CastleSet>(5)},
      {"ThinkingPriority", QVariant::fromValue(kalvoran::platform::ThreadPriority::Lower),
       QVariant::fromValue(kalvoran::platform::ThreadPriority::Lower)},
      {"CustomEngine", true, true},
      {"ComputerPlaysWhite", true, true},
      {"Position", QString("init "), QString(" n") + QString(62, ' ')},
      {"Position", QString("NewGame"), kStart},
      {"DisplayCoords", QVariant::fromValue<CoordSet>(0xFF), QVariant::fromValue<CoordSet>(15)},
  };
  const QMetaObject* mo = board.metaObject();
  for (const auto& c : cases) {
    // write() reports whether the setter could be called, not whether it took the value, so it is
    // true for ignored values too. What the rule did shows only in the read that follows.
    EXPECT_TRUE(mo->property(mo->indexOfProperty(c.name)).write(&board, c.written)) << c.name;
    EXPECT_EQ(Read(board, c.name), c.read) << c.name << " := " << c.written.toString().toStdString();
  }
  EXPECT_EQ(TChessBrdTestSeam::Engine(board).Thread(), nullptr);  // a designing board never gets a thread
}

TEST(ChessBrdWriters, LookSettersRedrawAndOthersDoNot) {
  // Not a designing board, because a designing one raises no OnPaint from a full paint and the
  // counter would stay at 0.
  TChessBrd board;
  PaintCounter counter(board);
  kalvoran::platform::Bitmap texture = Filled(8, 8, qRgb(1, 2, 3));
  kalvoran::platform::Pen pen;
  pen.Width = 2;
  kalvoran::platform::Font font = *board.CoordFont();
  font.Size = 9;
  // The rows for CustomEngine, SizeOfBorder, SizeOfSquare, WhiteToMove and ThinkingPriority write
  // the value the board already has, so they show that such a write does not paint. SquareLight is
  // already empty and still paints when null is written: that setter does not compare first.
  const struct {
    const char* what;
    std::function<void()> write;
    bool paints;
  } cases[] = {
      {"BoardLines", [&] { board.SetBoardLines(true); }, true},
      {"BorderBitmap", [&] { board.SetBorderBitmap(&texture); }, true},
      {"BorderColor", [&] { board.SetBorderColor(Qt::red); }, true},
      {"CoordFont", [&] { board.SetCoordFont(&font); }, true},
      {"DisplayCoords", [&] { board.SetDisplayCoords(DisplayCoords::West); }, true},
      {"LineStyle", [&] { board.SetLineStyle(&pen); }, true},
      {"Position", [&] { board.SetPosition("init"); }, true},
      {"SquareColorDark", [&] { board.SetSquareColorDark(Qt::blue); }, true},
      {"SquareColorLight", [&] { board.SetSquareColorLight(Qt::yellow); }, true},
      {"SquareDark", [&] { board.SetSquareDark(&texture); }, true},
      {"SquareLight", [&] { board.SetSquareLight(nullptr); }, true},
      {"WhiteOnTop", [&] { board.SetWhiteOnTop(true); }, true},
      {"AnimateMoves", [&] { board.SetAnimateMoves(false); }, false},
      {"AnimationDelay", [&] { board.SetAnimationDelay(3); }, false},
      {"CastlingAllowed", [&] { board.SetCastlingAllowed(3); }, false},
      {"CustomEngine", [&] { board.SetCustomEngine(false); }, false},
      {"EnPassant", [&] { board.SetEnPassant(Square::A3); }, false},
      {"Resizable", [&] { board.SetResizable(true); }, false},
      {"SearchDepth", [&] { board.SetSearchDepth(3); }, false},
      {"SizeOfBorder", [&] { board.SetSizeOfBorder(24); }, false},
      {"SizeOfSquare", [&] { board.SetSizeOfSquare(40); }, false},
      {"WhiteToMove", [&] { board.SetWhiteToMove(true); }, false},
      {"ThinkingPriority", [&] { board.SetThinkingPriority(kalvoran::platform::ThreadPriority::Normal); }, false},
      {"Version", [&] { board.SetVersion("x"); }, false},
  };
  for (const auto& c : cases) {
    const int before = counter.paints;
    c.write();
    // The difference must be exactly one, so a setter that redraws twice fails just like one that
    // does not redraw.
    EXPECT_EQ(counter.paints - before, c.paints ? 1 : 0) << c.what;
  }
  // The setters copy: changing the caller's objects afterwards changes nothing on the board.
  texture.Surface().fill(qRgb(9, 9, 9));
  pen.Width = 5;
  font.Size = 20;
  EXPECT_EQ(board.SquareDark()->Image().pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(board.LineStyle()->Width, 2);
  EXPECT_EQ(board.CoordFont()->Size, 9);
  // Writing null empties the board's own bitmap; the accessor still returns an object.
  EXPECT_TRUE(board.SquareLight()->Empty());
}

TEST(ChessBrdWriters, CustomPieceSetAcceptsOnlyValidSetsOrNothing) {
  TChessBrd board;
  PaintCounter counter(board);
  // Neither picture has the 3 to 2 shape of the sets accepted in these tests, such as 360 by 240.
  // The flat one is 240 wide, which alone would give cells of 40, so a fitting width is not
  // enough.
  kalvoran::platform::Bitmap square = Filled(100, 100, qRgb(0, 0, 0));
  kalvoran::platform::Bitmap flat = testing_board::SolidPieceSet(240, 100);
  kalvoran::platform::Bitmap empty;
  for (kalvoran::platform::Bitmap* refused : {&square, &flat, &empty}) {
    board.SetCustomPieceSet(refused);
    EXPECT_TRUE(board.CustomPieceSet()->Empty());
    EXPECT_EQ(board.PieceCellSize(), 40);
  }
  // A refused set leaves the drawing alone, so the three attempts together cause no repaint.
  EXPECT_EQ(counter.paints, 0);

  // 360 / 6 gives cells of 60, different from the built-in 40, so the cell size tells which set is
  // in use.
  kalvoran::platform::Bitmap big = testing_board::SolidPieceSet(360, 240);
  board.SetCustomPieceSet(&big);
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(board.PieceCellSize(), 60);
  EXPECT_EQ(board.CustomPieceSet()->Width(), 360);
  board.SetCustomPieceSet(&square);  // ignored: the 60-pixel set stays
  EXPECT_EQ(board.PieceCellSize(), 60);
  // Null is the way back to the built-in set, unlike an empty bitmap, which was refused above. The
  // count goes from 1 to 2, which also shows that the refused square in between did not paint.
  board.SetCustomPieceSet(nullptr);
  EXPECT_EQ(counter.paints, 2);
  EXPECT_EQ(board.PieceCellSize(), 40);
  EXPECT_TRUE(board.CustomPieceSet()->Empty());
}

TEST(ChessBrdWriters, SizeSettersResizeAndTheNextPaintSquares) {
  TChessBrd board(nullptr, Designing);
  // The setter changes the width alone: 8 * 50 + 2 * 24 = 448, while the height stays at 368 until
  // a paint.
  board.SetSizeOfSquare(50);
  EXPECT_EQ(board.Width(), 448);
  EXPECT_EQ(board.Height(), 368);
  // Squaring takes the mean of the sides, (448 + 368) / 2 = 408, and derives the square size from
  // it: (408 - 48) / 8 = 45. Width and height then both become 8 * 45 + 48 = 408.
  board.Paint();  // the repaint the resize asks for
  EXPECT_EQ(board.SizeOfSquare(), 45);
  EXPECT_EQ(board.Width(), 408);
  EXPECT_EQ(board.Height(), 408);

  board.SetSizeOfBorder(10);
  EXPECT_EQ(board.BoardLeft(), 10);
  EXPECT_EQ(board.BoardTop(), 10);
  EXPECT_EQ(board.Width(), 8 * 45 + 20);
  board.SetSizeOfBorder(-7);  // a negative frame is held at 0
  EXPECT_EQ(board.SizeOfBorder(), 0);
  board.SetSizeOfBorder(1 << 20);  // two frames fill the largest side
  EXPECT_EQ(board.SizeOfBorder(), kalvoran::view::BoardView::kMaxSide / 2);
  EXPECT_LE(board.Width(), kalvoran::view::BoardView::kMaxSide);
  // Without a border, the square size alone has to run into the limit. 8 * (1 << 28) is
  // 2147483648, one more than a 32-bit int can hold, so the size must be cut before it is
  // multiplied.
  board.SetSizeOfBorder(0);
  board.SetSizeOfSquare(1 << 28);  // no giant surface
  EXPECT_LE(board.Width(), kalvoran::view::BoardView::kMaxSide);
  // Squaring computes the sides anew, so the limit is checked again after the paint.
  board.Paint();
  EXPECT_LE(board.Width(), kalvoran::view::BoardView::kMaxSide);
}

// --- Stored form -----------------------------------------------------------------------------

TEST(ChessBrdStoredForm, FreshBoardWritesEveryPlainValueAndOmitsEmptyOnes) {
  TChessBrd board(nullptr, Designing);
  const QString form = board.StoredForm();
  // Comparing whole lines makes the indent and the end of each value count: "SearchDepth = 1"
  // would not match a line ending in 10.
  const QStringList lines = form.split('\n', Qt::SkipEmptyParts);
  for (const char* line : {"  Width = 368",
                           "  Height = 368",
                           "  AnimateMoves = True",
                           "  AnimationDelay = 0",
                           "  BoardLines = False",
                           "  BorderColor = clBlack",
                           "  CastlingAllowed = [WhiteKingSide, WhiteQueenSide, BlackKingSide, BlackQueenSide]",
                           "  ComputerPlaysBlack = False",
                           "  ComputerPlaysWhite = False",
                           "  Thinking = False",
                           "  CoordFont.Color = clWhite",
                           "  CoordFont.Name = 'Arial'",
                           "  CoordFont.Size = 7",
                           "  CurrentMove = 1",
                           "  DisplayCoords = []",
                           "  CustomEngine = False",
                           "  EnPassant = None",
                           "  Position = 'rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR'",
                           "  Resizable = False",
                           "  ResizeMinSize = 100",
                           "  ResizeMaxSize = 1000",
                           "  SearchDepth = 1",
                           "  SizeOfBorder = 24",
                           "  SizeOfSquare = 40",
                           "  SquareColorDark = clGray",
                           "  SquareColorLight = clSilver",
                           "  WhiteOnTop = False",
                           "  WhiteToMove = True",
                           "  ThinkingPriority = tpNormal"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  // Searched in the whole text and not by line, so that a subentry such as SquareLight.Data would
  // be caught as well.
  for (const char* absent : {"Version", "LineStyle", "BorderBitmap", "CustomPieceSet", "SquareDark", "SquareLight"})
    EXPECT_FALSE(form.contains(QString::fromLatin1(absent))) << absent;
  // Declaration order: the board's own properties follow place and size.
  EXPECT_LT(form.indexOf("Height ="), form.indexOf("AnimateMoves ="));
  // indexOf gives -1 for a missing text, which would pass as smaller. The line checks above have
  // already established that these entries are present.
  EXPECT_LT(form.indexOf("SizeOfBorder ="), form.indexOf("SizeOfSquare ="));
  EXPECT_LT(form.indexOf("WhiteToMove ="), form.indexOf("ThinkingPriority ="));
}

TEST(ChessBrdStoredForm, RoundTripThroughTheWritersWhileLoading) {
  // The values set here differ from those at creation, so a property that is not read back cannot
  // pass by keeping its default in the copy.
  TChessBrd original(nullptr, Designing);
  original.setObjectName("ChessBrd1");
  original.SetAnimateMoves(false);
  original.SetAnimationDelay(12);
  original.SetBoardLines(true);
  kalvoran::platform::Bitmap border = testing_board::SolidPieceSet(30, 20);
  original.SetBorderBitmap(&border);
  original.SetBorderColor(QColor(0x12, 0x34, 0x56));
  original.SetCastlingAllowed(CanStillCastle::WhiteKingSide | CanStillCastle::BlackQueenSide);
  original.SetComputerPlaysBlack(true);
  kalvoran::platform::Font font;
  font.Name = "Times New Roman";
  font.Size = 11;
  font.Color = QColor(kalvoran::platform::clYellow);
  font.Pitch = kalvoran::platform::FontPitch::Fixed;
  font.Style = kalvoran::platform::FontStyle::Bold | kalvoran::platform::FontStyle::Underline;
  original.SetCoordFont(&font);
  kalvoran::platform::Bitmap set = testing_board::SolidPieceSet(300, 200);
  original.SetCustomPieceSet(&set);
  original.SetDisplayCoords(DisplayCoords::West | DisplayCoords::South);
  original.SetCustomEngine(true);
  original.SetEnPassant(Square::C6);
  kalvoran::platform::Pen pen;
  pen.Color = QColor(kalvoran::platform::clRed);
  pen.Width = 3;
  pen.Style = kalvoran::platform::PenStyle::Dot;
  pen.Mode = kalvoran::platform::PenMode::Xor;
  original.SetLineStyle(&pen);
  original.SetPosition("r'nbqkbnr" + QString(55, ' '));  // a quote: no piece letter, but a test of the quoting
  original.SetResizable(true);
  original.SetResizeMaxSize(700);
  original.SetResizeMinSize(200);
  original.SetSearchDepth(6);
  // Together the two setters leave the board unsquared: border 30 gives a width of 8 * 40 + 60 =
  // 380, then square 44 gives 8 * 44 + 60 = 412. No paint follows before the form is written, so
  // the height is still 368.
  original.SetSizeOfBorder(30);
  original.SetSizeOfSquare(44);
  original.SetSquareColorDark(QColor(10, 20, 30));
  original.SetSquareColorLight(QColor(kalvoran::platform::clWhite));
  // The two textures differ in size and colour and are not square, so exchanged pictures or
  // exchanged sides would show.
  kalvoran::platform::Bitmap dark = Filled(7, 9, qRgb(50, 60, 70));
  original.SetSquareDark(&dark);
  kalvoran::platform::Bitmap light = Filled(5, 3, qRgb(250, 240, 230));
  original.SetSquareLight(&light);
  original.SetWhiteOnTop(true);
  original.SetWhiteToMove(false);
  original.SetThinkingPriority(kalvoran::platform::ThreadPriority::Idle);
  const QString form = original.StoredForm();

  TChessBrd copy(nullptr, Designing);
  PaintCounter counter(copy);
  copy.ReadStoredForm(form);
  EXPECT_FALSE(copy.IsLoading());
  EXPECT_EQ(counter.paints, 0);  // nothing is drawn while loading
  // Writing the copy out again must give the same text, which covers place, size and order at
  // once. The loop below then compares the values themselves and names the property that differs.
  EXPECT_EQ(copy.StoredForm(), form);

  const QMetaObject& mo = TChessBrd::staticMetaObject;
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
    const QMetaProperty p = mo.property(i);
    const QVariant a = p.read(&original), b = p.read(&copy);
    // Bitmap, pen and font properties hold pointers, and each board has its own object. Comparing
    // the variants would compare addresses, so these three types are compared through the pointer.
    if (p.metaType() == QMetaType::fromType<kalvoran::platform::Bitmap*>())
      EXPECT_EQ(*a.value<kalvoran::platform::Bitmap*>(), *b.value<kalvoran::platform::Bitmap*>()) << p.name();
    else if (p.metaType() == QMetaType::fromType<kalvoran::platform::Pen*>())
      EXPECT_EQ(*a.value<kalvoran::platform::Pen*>(), *b.value<kalvoran::platform::Pen*>()) << p.name();
    else if (p.metaType() == QMetaType::fromType<kalvoran::platform::Font*>())
      EXPECT_EQ(*a.value<kalvoran::platform::Font*>(), *b.value<kalvoran::platform::Font*>()) << p.name();
    else
      EXPECT_EQ(a, b) << p.name();
  }
  // Loading ends before the first paint; the stored piece set takes effect there.
  EXPECT_FALSE(copy.FirstPaintDone());
  // Still the built-in cell size, although the stored set has already been read; after the paint
  // it is 300 / 6 = 50.
  EXPECT_EQ(copy.PieceCellSize(), 40);
  copy.Paint();
  EXPECT_EQ(copy.PieceCellSize(), 50);
  // Stored 412 × 368 (the square setter changes only the width): squared from the mean.
  EXPECT_EQ(copy.SizeOfSquare(), ((412 + 368) / 2 - 60) / 8);
  // The mean is 390, and (390 - 60) / 8 rounds down to 41, so the side becomes 388 and not 390.
  EXPECT_EQ(copy.Width(), 8 * 41 + 60);
}

// Each named value is written under its own name and read back as itself: every named colour,
// priority, pen style and mode, font pitch, and each member of the sets on its own.
TEST(ChessBrdStoredForm, EveryNamedValueComesBackAsItself) {
  using namespace kalvoran::platform;
  // The form a fresh board is read from holds the value set; the check gets the fresh board.
  const auto roundTrip = [](const std::function<void(TChessBrd&)>& set,
                            const std::function<void(TChessBrd & original, TChessBrd & copy)>& check) {
    // Two boards, so that the value can reach the second one only through the text.
    TChessBrd original(nullptr, Designing);
    set(original);
    TChessBrd copy(nullptr, Designing);
    EXPECT_TRUE(copy.ReadStoredForm(original.StoredForm()));
    check(original, copy);
  };
  const std::pair<QRgb, const char*> colours[] = {
      {clBlack, "clBlack"},   {clMaroon, "clMaroon"},   {clGreen, "clGreen"}, {clOlive, "clOlive"},
      {clNavy, "clNavy"},     {clPurple, "clPurple"},   {clTeal, "clTeal"},   {clGray, "clGray"},
      {clSilver, "clSilver"}, {clRed, "clRed"},         {clLime, "clLime"},   {clYellow, "clYellow"},
      {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},   {clWhite, "clWhite"},
  };
  for (const auto& colour : colours) {
    const QRgb value = colour.first;
    const char* const name = colour.second;
    roundTrip([&](TChessBrd& board) { board.SetBorderColor(QColor(value)); },
              [&](TChessBrd& original, TChessBrd& copy) {
                // The text is checked besides the copy's colour because clBlack is also the border
                // colour at creation: a copy that had read nothing would be black too. The newline
                // at the end makes the name match in full.
                EXPECT_TRUE(original.StoredForm().contains(QString("  BorderColor = %1\n").arg(name))) << name;
                EXPECT_EQ(copy.BorderColor(), QColor(value)) << name;
              });
  }
  // Runs from 0 to the last enumerator, as do the loops for pen style, pen mode and font pitch.
  // This needs enumerations without gaps, and a value added after the last one is not covered
  // until the bound is changed.
  for (int i = 0; i <= static_cast<int>(ThreadPriority::TimeCritical); ++i)
    roundTrip([&](TChessBrd& board) { board.SetThinkingPriority(static_cast<ThreadPriority>(i)); },
              [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(static_cast<int>(copy.ThinkingPriority()), i); });
  for (int i = 0; i <= static_cast<int>(PenStyle::InsideFrame); ++i)
    roundTrip(
        [&](TChessBrd& board) {
          // Starts from a default pen, so only the style under test can differ. Where i is the
          // default style, the pen equals that of a fresh board, whose form has no LineStyle
          // entry, and the copy matches through its own default.
          Pen pen;
          pen.Style = static_cast<PenStyle>(i);
          board.SetLineStyle(&pen);
        },
        [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(static_cast<int>(copy.LineStyle()->Style), i); });
  for (int i = 0; i <= static_cast<int>(PenMode::NotXor); ++i)
    roundTrip(
        [&](TChessBrd& board) {
          Pen pen;
          pen.Mode = static_cast<PenMode>(i);
          board.SetLineStyle(&pen);
        },
        [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(static_cast<int>(copy.LineStyle()->Mode), i); });
  for (int i = 0; i <= static_cast<int>(FontPitch::Fixed); ++i)
    roundTrip(
        [&](TChessBrd& board) {
          // Starts from the board's own font, so name, size and colour stay as created and only
          // the pitch changes.
          Font font = *board.CoordFont();
          font.Pitch = static_cast<FontPitch>(i);
          board.SetCoordFont(&font);
        },
        [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(static_cast<int>(copy.CoordFont()->Pitch), i); });
  // One member at a time, here and for the castling and coordinate sets below: with several set at
  // once, two exchanged names could still give the right sum.
  for (const unsigned style : {FontStyle::Bold, FontStyle::Italic, FontStyle::Underline, FontStyle::StrikeOut})
    roundTrip(
        [&](TChessBrd& board) {
          Font font = *board.CoordFont();
          font.Style = style;
          board.SetCoordFont(&font);
        },
        [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(copy.CoordFont()->Style, style); });
  for (const CastleSet side : {CanStillCastle::WhiteKingSide, CanStillCastle::WhiteQueenSide,
                               CanStillCastle::BlackKingSide, CanStillCastle::BlackQueenSide})
    roundTrip([&](TChessBrd& board) { board.SetCastlingAllowed(side); },
              [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(copy.CastlingAllowed(), side); });
  for (const CoordSet side : {DisplayCoords::West, DisplayCoords::North, DisplayCoords::East, DisplayCoords::South})
    roundTrip([&](TChessBrd& board) { board.SetDisplayCoords(side); },
              [&](TChessBrd&, TChessBrd& copy) { EXPECT_EQ(copy.DisplayCoords(), side); });
}

TEST(ChessBrdStoredForm, UnknownAndBrokenLinesAreSkipped) {
  TChessBrd board(nullptr, Designing);
  // Good lines are mixed with bad ones to show that reading goes on after a bad line. SearchDepth
  // comes twice: "many" is skipped, and the later 30 is taken.
  board.ReadStoredForm(
      "object X: TChessBrd\n  NoSuchProperty = 5\n  SearchDepth = many\n  BorderColor = $000000FF\n"
      "  SquareLight.Data = {not base64 png}\n  EnPassant = Z9\n  WhiteOnTop = True\n  SearchDepth = 30\nend\n");
  // Values from the form pass through the same limits as written ones, so 30 is cut to 8.
  EXPECT_EQ(board.SearchDepth(), 8);
  // The lowest byte of the hexadecimal colour is red: $000000FF reads as (255, 0, 0), not as blue.
  EXPECT_EQ(board.BorderColor(), QColor(255, 0, 0));
  EXPECT_TRUE(board.SquareLight()->Empty());
  // Z9 names no square, so the value from creation stays.
  EXPECT_EQ(board.EnPassant(), Square::None);
  EXPECT_TRUE(board.WhiteOnTop());
}

// --- Lifecycle -------------------------------------------------------------------------------

TEST(ChessBrdLifecycle, FirstPaintBuildsStartsAndArmsTheTimerOnce) {
  TChessBrd board(nullptr, Designing);
  PaintCounter counter(board);
  board.Paint();
  EXPECT_EQ(counter.paints, 0);  // no OnPaint while designing
  EXPECT_TRUE(board.FirstPaintDone());
  // The interval and the running timer are both results of the paint; on a new board the timer is
  // not active.
  EXPECT_EQ(board.BoardTimer()->Interval(), 500);
  EXPECT_TRUE(board.BoardTimer()->Active());
  EXPECT_EQ(TChessBrdTestSeam::Engine(board).Thread(), nullptr);
}

TEST(ChessBrdLifecycle, ShownBoardPaintsOnceAndFlushesItsOwnDrawing) {
  QWidget window;
  window.resize(420, 420);
  // The window is the board's parent and deletes it, so the test does not.
  auto* board = new TChessBrd(&window);
  board->SetLeft(16);
  board->SetTop(16);
  int paints = 0;
  board->OnPaint = [&](QObject* sender) {
    EXPECT_EQ(sender, board);
    ++paints;
  };
  board->SetAnimateMoves(false);
  window.show();
  board->show();
  // The paint event may need more than one round of event handling after show(). The bound of ten
  // lets the test fail instead of hanging when no paint comes.
  for (int i = 0; i < 10 && !board->FirstPaintDone(); ++i) QApplication::processEvents();
  ASSERT_TRUE(board->FirstPaintDone());
  // Taken after the first paint, and no events are handled before the next reading, so an increase
  // can only come from flushes made inside ExecuteMove.
  const int flushes = board->FlushCount();
  EXPECT_TRUE(board->ExecuteMove(Square::E2, Square::E4));
  EXPECT_GT(board->FlushCount(), flushes);  // the repaints were shown at once
  EXPECT_GE(paints, 2);                     // the first paint and the move's OnPaint
  // This board is not designing and therefore has an engine thread; the engine is halted before
  // the window takes the board down.
  board->HaltEngine();
}

// --- The game drawn -------------------------------------------------------------------------

// Paints the board, then marks every square's centre, so that a later step shows which squares
// it repainted: exactly those lose their mark.
struct MarkedBoard {
  // A designing board has no engine thread, so nothing but the test's own steps moves pieces or
  // repaints squares.
  TChessBrd board{nullptr, Designing};
  MarkedBoard() {
    board.SetAnimateMoves(false);
    // The first paint has to come before Mark(): it does the building that is left until then, and
    // a later first paint would cover all the marks.
    board.Paint();
  }
  // The mark is 2 by 2 pixels, one pixel in from the square's top left corner. That is beside a
  // one-pixel grid line on the square's edge, and a piece drawn without its square's background
  // leaves it visible. Marks are lost with each step, so call this again before the next one.
  void Mark() {
    kalvoran::platform::Canvas& canvas = board.Canvas();
    canvas.Brush().Color = QColor(kalvoran::platform::clRed);
    for (int n = 1; n <= 64; ++n) {
      const QPoint c = board.SquareTopLeft(kalvoran::rules::SquareFromIndex(n));
      canvas.FillRect(QRect(c.x() + 1, c.y() + 1, 2, 2));
    }
  }
  // Reads one pixel inside each mark and takes any colour but red as repainted. This works only
  // while nothing else draws red there, so the squares and lines of such a test need other
  // colours.
  std::set<Square> Repainted() const {
    std::set<Square> result;
    for (int n = 1; n <= 64; ++n) {
      const QPoint c = board.SquareTopLeft(kalvoran::rules::SquareFromIndex(n));
      if (board.Surface().pixel(c.x() + 1, c.y() + 1) != kalvoran::platform::clRed)
        result.insert(kalvoran::rules::SquareFromIndex(n));
    }
    return result;
  }
};

TEST(ChessBrdGame, MovesAndNavigationRepaintExactlyTheirSquares) {
  MarkedBoard m;
  std::vector<std::string> events;
  m.board.OnLegalMove = [&](QObject* s, Square, Square) {
    EXPECT_EQ(s, &m.board);
    events.push_back("legal");
  };
  m.board.OnPaint = [&](QObject*) { events.push_back("paint"); };
  // The steps share one game and must run in this order. The refused move is negated so that true
  // means success in each row. After "forward" only e2e4 has been played, so going to move 2 with
  // White to move replays e7e5 and touches just those two squares.
  const struct {
    const char* what;
    std::function<bool()> step;
    std::set<Square> squares;
  } steps[] = {
      {"e2e4", [&] { return m.board.ExecuteMove(Square::E2, Square::E4); }, {Square::E2, Square::E4}},
      {"e7e5", [&] { return m.board.ExecuteMove(Square::E7, Square::E5); }, {Square::E7, Square::E5}},
      {"g1g4 refused", [&] { return !m.board.ExecuteMove(Square::G1, Square::G4); }, {}},
      {"back", [&] { return m.board.StepBack(); }, {Square::E7, Square::E5}},
      {"back", [&] { return m.board.StepBack(); }, {Square::E2, Square::E4}},
      {"forward", [&] { return m.board.StepForward(); }, {Square::E2, Square::E4}},
      {"goto 2 white", [&] { return m.board.GoToMove(2, true); }, {Square::E7, Square::E5}},
  };
  for (const auto& s : steps) {
    m.Mark();
    EXPECT_TRUE(s.step()) << s.what;
    EXPECT_EQ(m.Repainted(), s.squares) << s.what;
  }
  // Only the two executed moves raise events, OnLegalMove before OnPaint. The refused move and the
  // four navigation steps raise neither, although navigation does repaint squares.
  EXPECT_EQ(events, (std::vector<std::string>{"legal", "paint", "legal", "paint"}));
  QStringList list;
  m.board.GetMoveList(list);
  // Black's move has an entry of its own, with blanks in place of a number. Both moves are still
  // listed after stepping back and forward: navigation does not shorten the list.
  EXPECT_EQ(list, (QStringList{"1. E2-E4", QString(14, ' ') + "E7-E5"}));
}

TEST(ChessBrdGame, CastlingAndEnPassantRepaintTheRookAndThePawn) {
  MarkedBoard m;
  // The string runs from a8 to h1, rank by rank: 8 + 16 + 8 + 24 + 8 = 64 characters. It puts a
  // black pawn on d5 beside a white one on e5, and leaves f8 and g8 empty between Black's king and
  // rook.
  m.board.SetPosition("r   k  r" + QString(16, ' ') + "   pP   " + QString(24, ' ') + "R   K  R");
  // Needed for the capture: d6 is empty, so without this square e5 to d6 would be no legal pawn
  // move.
  m.board.SetEnPassant(Square::D6);
  m.Mark();
  EXPECT_TRUE(m.board.ExecuteMove(Square::E5, Square::D6));
  // d5 is neither start nor target of the move; it is repainted because the captured pawn stood
  // there.
  EXPECT_EQ(m.Repainted(), (std::set<Square>{Square::E5, Square::D6, Square::D5}));
  m.Mark();
  EXPECT_TRUE(m.board.ExecuteMove(Square::E8, Square::G8));
  // The rook's corner is repainted; on f8 the rook is only drawn.
  EXPECT_EQ(m.Repainted(), (std::set<Square>{Square::E8, Square::G8, Square::H8}));
  // The mark on f8 survives, so the set above cannot show that the rook arrived; the game model is
  // asked instead.
  EXPECT_EQ(m.board.Game().PieceAt(Square::F8), 'r');
}

TEST(ChessBrdGame, GridLinesLieOverTheMovedPieceButUnderPiecesOfAFullPaint) {
  MarkedBoard m;
  // 240 / 6 gives cells of 40, as large as the squares, and they are opaque. A piece therefore
  // hides a line on its square's edge completely, and one pixel tells which was drawn last.
  kalvoran::platform::Bitmap opaque = testing_board::SolidPieceSet(240, 160);
  m.board.SetCustomPieceSet(&opaque);
  kalvoran::platform::Pen red;
  red.Color = QColor(kalvoran::platform::clRed);
  m.board.SetLineStyle(&red);
  m.board.SetBoardLines(true);
  // Held by reference, so the reads after the move see what the move drew.
  const QImage& s = m.board.Surface();
  // e2 and e4 start on the vertical line x = 184; d2's pawn covers the line y = 264 at x = 150.
  EXPECT_EQ(s.pixel(184, 270), testing_board::CellColour(0, 0));
  // The borders of 24 and squares of 40 give the coordinates: the e file starts at 24 + 4 * 40 =
  // 184 and the second rank at 24 + 6 * 40 = 264. Both pixels lie on a grid line and show the
  // piece, so the full paint drew the pieces last.
  EXPECT_EQ(s.pixel(150, 264), testing_board::CellColour(0, 0));
  ASSERT_TRUE(m.board.ExecuteMove(Square::E2, Square::E4));
  // Rank 4 covers y from 184 to 223, so this is the left edge of e4, now with the line over the
  // pawn. The next pixel to the right still shows the pawn, so the line is one pixel wide.
  EXPECT_EQ(s.pixel(184, 190), kalvoran::platform::clRed);
  EXPECT_EQ(s.pixel(185, 190), testing_board::CellColour(0, 0));
  EXPECT_EQ(s.pixel(150, 264), kalvoran::platform::clRed);  // the grid pass crosses untouched pieces too
}

TEST(ChessBrdGame, PositionAndNewGameRedrawTheWholeBoard) {
  MarkedBoard m;
  m.Mark();
  m.board.SetPosition("8");
  // Clearing the starting position changes only 32 squares, so a count of 64 shows a full redraw
  // and not a repaint of the differences. The same holds for NewGame() below, which fills 32
  // squares again.
  EXPECT_EQ(m.Repainted().size(), 64u);
  m.Mark();
  m.board.NewGame();
  EXPECT_EQ(m.Repainted().size(), 64u);
  EXPECT_EQ(testing_board::kStart, m.board.Position().toStdString());
}

}  // namespace

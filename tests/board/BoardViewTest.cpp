// Pixel tests of the board drawing on the control's surface.
#include <gtest/gtest.h>

#include <QPainter>

#include "ViewHost.h"
#include "board/view/PieceSlide.h"

using kalvoran::rules::Square;
using testing_board::ViewHost;
namespace DisplayCoords = kalvoran::view::DisplayCoords;

namespace {

// The alpha byte is FF because QImage::pixel reports opaque pixels that way, so these constants
// can be compared directly with what it returns.
constexpr QRgb kSilver = 0xFFC0C0C0u;
constexpr QRgb kGray = 0xFF808080u;
constexpr QRgb kBlack = 0xFF000000u;

// Pixels of `image` inside `area` that differ from `background`.
int CountNot(const QImage& image, const QRect& area, QRgb background) {
  int count = 0;
  // QRect's bottom() and right() name the last row and column inside the area, hence <=. An empty
  // area yields 0, and each differing pixel adds 1 through the bool result.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) != background;
  return count;
}

// --- Geometry -----------------------------------------------------------------------------

struct GeometryCase {
  // The control size and frame width going in; the line below holds the square size and board side
  // expected after Paint.
  int width, height, border;
  int square, side;
};

TEST(BoardViewGeometry, PaintSquaresTheControl) {
  const GeometryCase cases[] = {
      {368, 368, 24, 40, 368},
      {400, 368, 24, 42, 384},
      {370, 370, 24, 40, 368},
      // One side already right, the other not: both come out square.
      {368, 370, 24, 40, 368},
      {370, 368, 24, 40, 368},
      {448, 368, 24, 45, 408},  // the repaint after SizeOfSquare := 50
      {500, 368, 0, 54, 432},
      // Smaller than the frame: squares of one pixel rather than none.
      {20, 20, 24, 1, 56},
      {0, 0, 24, 1, 56},
  };
  for (const GeometryCase& c : cases) {
    ViewHost host(c.width, c.height);
    host.look.SizeOfBorder = host.look.BoardLeft = host.look.BoardTop = c.border;
    host.Paint();
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(host.look.SizeOfSquare, c.square);
    EXPECT_EQ(host.Width(), c.side);
    EXPECT_EQ(host.Height(), c.side);
    EXPECT_EQ(host.Surface().size(), QSize(c.side, c.side));
  }
}

// Column and row are (x - 24) / 40 and (y - 24) / 40, counted from the top left of the screen. For
// 64,269 that is column 1, row 6: b2, or g7 when turned. The frame cases matter because integer
// division rounds towards zero: 23 - 24 = -1 would also give column 0, so points left of or above
// the squares need their own test.
TEST(BoardViewGeometry, SquareAtPoint) {
  ViewHost host;  // S = 40, B = 24
  const struct {
    bool turned;
    int x, y;
    Square expected;
  } cases[] = {
      {false, 29, 29, Square::A8},     {true, 29, 29, Square::H1},      {false, 63, 269, Square::A2},
      {false, 64, 269, Square::B2},  // 64 lies on the grid line
      {false, 24, 24, Square::A8},     {false, 343, 343, Square::H1},   {true, 343, 343, Square::A8},
      {false, 23, 100, Square::None},  {false, 100, 23, Square::None},  // the frame
      {false, 344, 100, Square::None}, {false, 100, 344, Square::None}, {false, -5, -5, Square::None},
      {false, 5000, 30, Square::None}, {true, 64, 269, Square::G7},     {false, 184, 264, Square::E2},
  };
  for (const auto& c : cases) {
    host.look.WhiteOnTop = c.turned;
    EXPECT_EQ(host.view.SquareAtPoint(c.x, c.y), c.expected) << c.x << "," << c.y << (c.turned ? " turned" : "");
  }
  // A square size nobody has painted yet hits nothing rather than dividing by it.
  host.look.SizeOfSquare = 0;
  EXPECT_EQ(host.view.SquareAtPoint(30, 30), Square::None);
  // Eight squares of this size come to 2^32 pixels, more than a 32-bit int holds, so a bounds
  // check that multiplies the size would overflow. The point is 6 pixels into the first square,
  // hence a8. That answer also relies on the last case above leaving WhiteOnTop false.
  host.look.SizeOfSquare = 1 << 29;
  EXPECT_EQ(host.view.SquareAtPoint(30, 30), Square::A8);
}

TEST(BoardViewGeometry, SquareCornersAndColours) {
  ViewHost host;
  EXPECT_EQ(host.view.SquareTopLeft(Square::A8), QPoint(24, 24));
  EXPECT_EQ(host.view.SquareTopLeft(Square::H1), QPoint(304, 304));
  // File e is column 4 and rank 2 is row 6, so the corner is 24 + 4 * 40 = 184 and 24 + 6 * 40 =
  // 264. Turned, both count from the other end: column 3 and row 1 give 144 and 64.
  EXPECT_EQ(host.view.SquareTopLeft(Square::E2), QPoint(184, 264));
  host.look.WhiteOnTop = true;
  EXPECT_EQ(host.view.SquareTopLeft(Square::H1), QPoint(24, 24));
  EXPECT_EQ(host.view.SquareTopLeft(Square::A8), QPoint(304, 304));
  EXPECT_EQ(host.view.SquareTopLeft(Square::E2), QPoint(144, 64));
  // The colour belongs to the square and not to its place on the screen, so IsLightSquare takes no
  // orientation and these results hold while the board is turned.
  EXPECT_TRUE(kalvoran::view::BoardView::IsLightSquare(Square::A8));
  EXPECT_TRUE(kalvoran::view::BoardView::IsLightSquare(Square::H1));
  EXPECT_FALSE(kalvoran::view::BoardView::IsLightSquare(Square::H8));
  EXPECT_FALSE(kalvoran::view::BoardView::IsLightSquare(Square::A1));
}

// --- Squares, frame and pieces ----------------------------------------------------------------

TEST(BoardViewPaint, SquaresFrameAndPiecesOfTheStartPosition) {
  for (bool turned : {false, true}) {
    ViewHost host;
    host.look.WhiteOnTop = turned;
    host.Paint();
    SCOPED_TRACE(turned ? "turned" : "not turned");
    for (int n = 1; n <= 64; ++n) {
      const Square sq = kalvoran::rules::SquareFromIndex(n);
      // Square numbers run from 1 to 64 while the position string starts at 0, hence n - 1.
      const char letter = testing_board::kStart[static_cast<std::size_t>(n - 1)];
      // ASSERT ends the test at the first differing square, so a general drawing error gives one
      // message instead of 64 image mismatches.
      ASSERT_EQ(testing_board::SquareArea(host, sq), testing_board::ExpectedSquare(host, sq, letter))
          << kalvoran::rules::SquareName(sq);
    }
    // On the screen the top-left square is light either way: a8, or h1 when turned.
    EXPECT_EQ(host.Surface().pixel(25, 25), kSilver);
    EXPECT_EQ(host.Surface().pixel(65, 25), kGray);
    // A black frame all round, labels off.
    EXPECT_EQ(CountNot(host.Surface(), QRect(0, 0, 368, 24), kBlack), 0);
    EXPECT_EQ(CountNot(host.Surface(), QRect(0, 344, 368, 24), kBlack), 0);
  }
}

TEST(BoardViewPaint, BuiltInSetIsCutIntoTwelveMaskedImages) {
  ViewHost host;
  // The set is a grid of 6 columns and 4 rows of 40-pixel cells: one column per kind of piece, and
  // for each colour a row of images followed by a row of masks. The cell size is therefore the
  // height divided by 4.
  EXPECT_EQ(host.look.BuiltInPieceSet.Width(), 240);
  EXPECT_EQ(host.look.BuiltInPieceSet.Height(), 160);
  EXPECT_EQ(host.view.PieceCellSize(), 40);
  ASSERT_EQ(host.view.PieceImages().Count(), 12);
  const char* letters = "PNBRQKpnbrqk";
  // An image index is colour * 6 + kind, in the order of this string: 'n' is 1 * 6 + 1 = 7.
  for (int p = 0; p < 12; ++p) EXPECT_EQ(host.view.PieceImageIndex(letters[p]), p);
  // The zero character is among the cases because a strchr lookup in the letter string would find
  // its terminator and yield 12, one past the last image.
  for (char other : {' ', 'x', '\0', 'l', '_'}) EXPECT_EQ(host.view.PieceImageIndex(other), -1);
  // Each piece is partly transparent; white pieces are light, black pieces dark.
  for (int kind = 0; kind < 6; ++kind) {
    // First a count of light pixels per colour, then, after the division below, their share of the
    // opaque ones. Pixels that are partly transparent are left out of both counts.
    double light[2] = {0, 0};
    for (int colour = 0; colour < 2; ++colour) {
      const QImage& image = host.view.PieceImages().Image(colour * 6 + kind);
      int opaque = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          if (qAlpha(image.pixel(x, y)) == 255) {
            ++opaque;
            light[colour] += qGray(image.pixel(x, y)) >= 128;
          }
      // The cell has 1600 pixels, so the two limits catch a mask that hides nearly the whole piece
      // as well as one that cuts away too little. If no pixel were opaque, the division below
      // would give NaN and the comparisons at the end would fail too.
      EXPECT_GT(opaque, 150);
      EXPECT_LT(opaque, 1400);
      light[colour] /= opaque;
    }
    // Most of a white piece is light, most of a black piece dark.
    EXPECT_GT(light[0], 0.5) << kind;
    EXPECT_LT(light[1], 0.5) << kind;
  }
}

// --- Labels -------------------------------------------------------------------------------------

struct LabelRegions {
  // The four strips of the 24-pixel frame beside the 320 pixels of squares. The corners are left
  // out, so the strips do not overlap and a label on one side cannot be counted for another.
  QRect west{0, 24, 24, 320}, north{24, 0, 320, 24}, east{344, 24, 24, 320}, south{24, 344, 320, 24};
};

TEST(BoardViewLabels, EachSideAloneAndNone) {
  const struct {
    kalvoran::view::CoordSet sides;
    bool west, north, east, south;
  } cases[] = {
      {0, false, false, false, false},
      {DisplayCoords::West, true, false, false, false},
      {DisplayCoords::North, false, true, false, false},
      {DisplayCoords::East, false, false, true, false},
      {DisplayCoords::South, false, false, false, true},
      {DisplayCoords::All, true, true, true, true},
  };
  const LabelRegions r;
  for (const auto& c : cases) {
    ViewHost host;
    // With a navy border, the black frame lines stand out from the ground and can be checked
    // separately from the labels.
    host.look.BorderColor = QColor(kalvoran::platform::clNavy);
    host.look.DisplayCoordSides = c.sides;
    host.Paint();
    const QImage& s = host.Surface();
    SCOPED_TRACE(int(c.sides));
    // Leave out the frame rectangles' rows and columns.
    EXPECT_EQ(CountNot(s, r.west.adjusted(1, 0, -1, 0), kalvoran::platform::clNavy) > 0, c.west);
    // The strip covers rows 0 to 23, and the trim keeps 1 to 22. Rows 0 and 23 hold the black
    // frame lines, which would count as a label even with the side switched off.
    EXPECT_EQ(CountNot(s, r.north.adjusted(0, 1, 0, -1), kalvoran::platform::clNavy) > 0, c.north);
    EXPECT_EQ(CountNot(s, r.east.adjusted(1, 0, -1, 0), kalvoran::platform::clNavy) > 0, c.east);
    EXPECT_EQ(CountNot(s, r.south.adjusted(0, 1, 0, -1), kalvoran::platform::clNavy) > 0, c.south);
    // The two frame rectangles are drawn whatever the labels: the edge and one pixel outside
    // the squares.
    for (QPoint p : {QPoint(0, 0), QPoint(367, 0), QPoint(367, 367), QPoint(0, 200), QPoint(23, 23), QPoint(344, 23),
                     QPoint(344, 344), QPoint(23, 200), QPoint(200, 344)})
      EXPECT_EQ(s.pixel(p), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(s.pixel(1, 1), kalvoran::platform::clNavy);
  }
}

// The label a side shows in one place is exactly the text drawn there on its own.
QImage LabelAlone(const QString& text, QPoint at, const kalvoran::view::BoardLook& look) {
  // The image has the size of the whole board so that the same coordinates and cell rectangles
  // apply to both pictures.
  QImage image(368, 368, QImage::Format_RGB32);
  image.fill(look.BorderColor);
  kalvoran::platform::Canvas canvas(image);
  canvas.Font() = look.CoordFont;
  // Only the glyphs may be drawn; an opaque text background would put a box around them that the
  // comparison would see.
  canvas.SetBkMode(kalvoran::platform::BackgroundMode::Transparent);
  canvas.TextOut(at.x(), at.y(), text);
  return image;
}

TEST(BoardViewLabels, TextsAndPlacesTurnedAndNot) {
  // Default font: xb = 9, off = 16, q = TextHeight("0") div 4.
  for (bool turned : {false, true}) {
    ViewHost host;
    host.look.WhiteOnTop = turned;
    host.look.DisplayCoordSides = DisplayCoords::All;
    host.Paint();
    // Canvas wants a writable image, but the probe only measures the text height here and draws
    // nothing, so the surface under test stays unchanged.
    kalvoran::platform::Canvas probe(const_cast<QImage&>(host.Surface()));
    probe.Font() = host.look.CoordFont;
    const int q = probe.TextHeight("0") / 4;
    // Turning reverses both directions: the files run from H to A, and the digits count up from 1
    // at the top instead of down from 8.
    const QString files = turned ? "HGFEDCBA" : "ABCDEFGH";
    for (int i = 0; i < 8; ++i) {
      const QString digit = QString::number(turned ? i + 1 : 8 - i);
      const QString letter = files.mid(i, 1);
      const struct {
        QString text;
        QPoint at;
        QRect cell;
      } labels[] = {
          {digit, {9, 24 + i * 40 + 16}, QRect(1, 24 + i * 40, 22, 40)},
          {digit, {344 + 9, 24 + i * 40 + 16}, QRect(345, 24 + i * 40, 22, 40)},
          {letter, {24 + i * 40 + 16, 9 - q}, QRect(24 + i * 40, 1, 40, 22)},
          {letter, {24 + i * 40 + 16, 344 + 9 - q}, QRect(24 + i * 40, 345, 40, 22)},
      };
      for (const auto& label : labels) {
        // The lone image carries just one label, so only its cell is compared. The cell is 22
        // pixels across the frame, which leaves out the frame line on either side.
        const QImage alone = LabelAlone(label.text, label.at, host.look);
        EXPECT_EQ(host.Surface().copy(label.cell), alone.copy(label.cell))
            << label.text.toStdString() << " turned=" << turned;
        // Guards the comparison above: if the text drew nothing, two blank cells would be equal
        // and the test would pass without a label.
        EXPECT_GT(CountNot(alone, label.cell, kBlack), 3);
      }
    }
  }
}

TEST(BoardViewLabels, FontLargerThanFrameStaysInTheFrame) {
  ViewHost host;
  host.look.DisplayCoordSides = DisplayCoords::All;
  // Text of this size is far taller than the 24-pixel frame, so it would run into the squares if
  // nothing held it back. The empty board leaves the square pixels open to view.
  host.look.CoordFont.Size = 60;
  host.position = testing_board::kEmpty;
  host.Paint();
  for (int n = 1; n <= 64; ++n) {
    const Square sq = kalvoran::rules::SquareFromIndex(n);
    ASSERT_EQ(testing_board::SquareArea(host, sq), testing_board::ExpectedSquare(host, sq, ' '));
  }
}

// --- Grid lines ---------------------------------------------------------------------------------

TEST(BoardViewLines, PiecesOverLinesInPaintLinesOverPiecesAfterAMove) {
  ViewHost host;
  host.look.CustomPieceSet = testing_board::SolidPieceSet(240, 160);  // opaque 40-px cells
  host.view.BuildPieceImages();
  host.look.BoardLines = true;
  host.look.LineStyle.Color = QColor(kalvoran::platform::clRed);
  host.Paint();
  // A reference to the live surface: the drawing calls further down show through it without
  // fetching the image again.
  const QImage& s = host.Surface();
  // The line between files a and b runs on x = 64: over b8's knight the knight wins…
  EXPECT_EQ(s.pixel(64, 30), testing_board::CellColour(1, 1));
  // …while between empty squares the lines show: on the first pixel column and row of the
  // squares of columns and rows 1 to 7, never on column or row 0.
  EXPECT_EQ(s.pixel(64, 200), kalvoran::platform::clRed);
  // Lines lie at 24 + 40 * k for k from 1 to 7: here y = 104 for k = 2, and below x = 304 for k =
  // 7 and y = 184 for k = 4.
  EXPECT_EQ(s.pixel(200, 104), kalvoran::platform::clRed);
  EXPECT_EQ(s.pixel(304, 184), kalvoran::platform::clRed);
  EXPECT_EQ(s.pixel(63, 200), kSilver);
  EXPECT_EQ(s.pixel(24, 200), kSilver);
  EXPECT_EQ(s.pixel(200, 183), kGray);

  // The drawing after a move: repaint, piece, grid pass — lines now lie over the piece.
  host.view.RepaintSquare(Square::B8);
  // The order matters: repainting the square wipes its piece, so the piece comes second, and the
  // grid pass comes last to lie over it.
  host.view.DrawPiece(Square::B8, 'n');
  host.view.DrawGridLines();
  EXPECT_EQ(s.pixel(64, 30), kalvoran::platform::clRed);
  EXPECT_EQ(s.pixel(65, 30), testing_board::CellColour(1, 1));
}

// --- Piece sets of other sizes ------------------------------------------------------------------

TEST(BoardViewPieces, CellsOfOtherSizesAreNotScaled) {
  // d is the offset of the cell from the square's corner, (40 - cell) / 2 rounded towards zero. A
  // height of 200 gives cells of 50 and d = -5, so the piece overhangs its square. Cells of 41 and
  // 39 both give 0; rounding down would give -1 for 41.
  const struct { int width, height, d; } cases[] = {{300, 200, -5}, {216, 144, 2}, {246, 164, 0}, {234, 156, 0}};
  for (const auto& c : cases) {
    ViewHost host;
    host.look.CustomPieceSet = testing_board::SolidPieceSet(c.width, c.height);
    host.view.BuildPieceImages();
    const int cell = c.height / 4;
    EXPECT_EQ(host.view.PieceCellSize(), cell);
    host.position = testing_board::kEmpty;
    host.position[static_cast<std::size_t>(kalvoran::rules::SquareIndex(Square::E4) - 1)] = 'Q';
    host.Paint();
    const QPoint corner = host.view.SquareTopLeft(Square::E4);
    const QRect expected(corner.x() + c.d, corner.y() + c.d, cell, cell);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const QRgb queen = testing_board::CellColour(0, 4);
    const QImage& s = host.Surface();
    EXPECT_EQ(s.pixel(expected.topLeft()), queen);
    EXPECT_EQ(s.pixel(expected.bottomRight()), queen);
    // The pixels diagonally outside the two corners must not be queen-coloured. Together with the
    // two checks above, this pins both place and size, so a scaled or shifted cell fails.
    EXPECT_NE(s.pixel(expected.topLeft() - QPoint(1, 1)), queen);
    EXPECT_NE(s.pixel(expected.bottomRight() + QPoint(1, 1)), queen);
  }
}

TEST(BoardViewPieces, InvalidCustomSetFallsBackAndMissingSetsDrawNoPieces) {
  ViewHost host;
  host.look.CustomPieceSet = testing_board::SolidPieceSet(240, 100);
  EXPECT_FALSE(kalvoran::view::BoardView::IsValidPieceSet(host.look.CustomPieceSet));
  // The images are cut from the set at this call, so it has to follow a change of set. A set of
  // 240x100 would have cells of 40x25, which are not square, and the built-in set is used instead.
  host.view.BuildPieceImages();
  EXPECT_EQ(host.view.PieceCellSize(), 40);
  EXPECT_EQ(host.view.PieceImages().Image(0), [&] {
    ViewHost plain;
    return plain.view.PieceImages().Image(0);
  }());

  // Neither a custom nor a built-in set: squares only, never garbage.
  host.look.CustomPieceSet = kalvoran::platform::Bitmap();
  host.look.BuiltInPieceSet = kalvoran::platform::Bitmap();
  host.view.BuildPieceImages();
  // Rebuilding must also drop the images cut earlier. With the list empty, even a real piece
  // letter maps to -1, and Paint draws the squares alone.
  EXPECT_EQ(host.view.PieceImages().Count(), 0);
  EXPECT_EQ(host.view.PieceImageIndex('K'), -1);
  host.Paint();
  for (int n = 1; n <= 64; ++n) {
    const Square sq = kalvoran::rules::SquareFromIndex(n);
    ASSERT_EQ(testing_board::SquareArea(host, sq), testing_board::ExpectedSquare(host, sq, ' '));
  }
  EXPECT_FALSE(kalvoran::view::BoardView::IsBitmapUsable(kalvoran::platform::Bitmap()));
  // Validity depends on the ratio of 3 to 2 that six columns and four rows of square cells need,
  // not on a minimum size.
  EXPECT_TRUE(kalvoran::view::BoardView::IsValidPieceSet(kalvoran::platform::Bitmap(3, 2)));
}

// --- Textures -----------------------------------------------------------------------------------

kalvoran::platform::Bitmap PatternTexture(int width, int height, int salt) {
  kalvoran::platform::Bitmap texture(width, height);
  // Each pixel encodes its own place, and salt tells the textures apart, so a shift shows up as a
  // wrong colour. In the 13-row texture 30 * y passes 255, but qRgb keeps the low byte (360
  // becomes 104) and the rows still differ.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture.Surface().setPixel(x, y, qRgb(salt, 20 * x, 30 * y));
  return texture;
}

TEST(BoardViewTextures, OnePatternFromTheOriginAlsoAfterRepaintSquare) {
  ViewHost host;
  host.look.SquareLight = PatternTexture(3, 5, 7);
  host.look.SquareDark = PatternTexture(7, 2, 99);
  host.look.BorderBitmap = PatternTexture(11, 13, 200);
  host.position = testing_board::kEmpty;
  host.Paint();
  auto check = [&](const char* when) {
    const QImage& s = host.Surface();
    for (int n = 1; n <= 64; ++n) {
      const Square sq = kalvoran::rules::SquareFromIndex(n);
      const bool light = kalvoran::view::BoardView::IsLightSquare(sq);
      const kalvoran::platform::Bitmap& t = light ? host.look.SquareLight : host.look.SquareDark;
      const QPoint c = host.view.SquareTopLeft(sq);
      for (int y = c.y(); y < c.y() + 40; ++y)
        for (int x = c.x(); x < c.x() + 40; ++x)
          ASSERT_EQ(s.pixel(x, y), t.Image().pixel(x % t.Width(), y % t.Height()))
              << when << " " << kalvoran::rules::SquareName(sq) << " " << x << "," << y;
    }
    // Frame: the border texture, also anchored at the origin (away from the frame lines).
    EXPECT_EQ(s.pixel(5, 100), host.look.BorderBitmap.Image().pixel(5 % 11, 100 % 13));
    EXPECT_EQ(s.pixel(360, 366 - 1), host.look.BorderBitmap.Image().pixel(360 % 11, 365 % 13));
    // Past the last whole tile at the right and bottom edges (368 is no multiple of 11 or 13).
    EXPECT_EQ(s.pixel(366, 100), host.look.BorderBitmap.Image().pixel(366 % 11, 100 % 13));
    EXPECT_EQ(s.pixel(100, 366), host.look.BorderBitmap.Image().pixel(100 % 11, 366 % 13));
  };
  check("paint");
  {
    kalvoran::platform::Canvas& canvas = host.Canvas();
    canvas.Brush().Color = QColor(kalvoran::platform::clRed);
    canvas.FillRect(QRect(24, 24, 80, 80));
  }
  for (Square sq : {Square::A8, Square::B8, Square::A7, Square::B7}) host.view.RepaintSquare(sq);
  check("repaint");
}

// --- Redrawing changed squares ------------------------------------------------------------------

TEST(BoardViewRedraw, OnlyChangedSquaresAndAlwaysTheGridPass) {
  ViewHost host;
  host.look.BoardLines = true;
  host.Paint();
  kalvoran::platform::Canvas& canvas = host.Canvas();
  const QRgb red = kalvoran::platform::clRed;
  auto scribble = [&] {
    canvas.Brush().Color = QColor(red);
    canvas.FillRect(QRect(190, 150, 5, 5));   // inside e4
    canvas.FillRect(QRect(190, 270, 5, 5));   // inside e2
    canvas.FillRect(QRect(184, 200, 1, 10));  // on the grid line x = 184
  };
  scribble();
  host.view.RedrawChangedSquares(host.position, host.position);
  EXPECT_EQ(host.Surface().pixel(190, 150), red);
  EXPECT_EQ(host.Surface().pixel(190, 270), red);
  EXPECT_EQ(host.Surface().pixel(184, 200), kBlack);  // grid pass ran

  std::string after = host.position;
  after[static_cast<std::size_t>(kalvoran::rules::SquareIndex(Square::E2) - 1)] = ' ';
  after[static_cast<std::size_t>(kalvoran::rules::SquareIndex(Square::E4) - 1)] = 'P';
  std::string old = host.position;
  host.position = after;
  scribble();
  host.view.RedrawChangedSquares(after, old);
  EXPECT_EQ(testing_board::SquareArea(host, Square::E4).copy(1, 1, 39, 39),
            testing_board::ExpectedSquare(host, Square::E4, 'P').copy(1, 1, 39, 39));
  EXPECT_EQ(testing_board::SquareArea(host, Square::E2).copy(1, 1, 39, 39),
            testing_board::ExpectedSquare(host, Square::E2, ' ').copy(1, 1, 39, 39));

  // An old text that ends early: every square past its end counts as changed, empty ones too.
  scribble();
  host.view.RedrawChangedSquares(after, old.substr(0, 8));
  EXPECT_EQ(testing_board::SquareArea(host, Square::E2).copy(1, 1, 39, 39),
            testing_board::ExpectedSquare(host, Square::E2, ' ').copy(1, 1, 39, 39));
}

// A straight slide takes one pixel per step along its longer axis; the other coordinate grows by
// equal parts, cut toward zero. Two equal points make no step at all.
TEST(PieceSlidePaths, StraightPathsCutTheShorterAxisTowardZero) {
  kalvoran::platform::DragImageList images(40, 40);  // without a window: nothing is shown
  kalvoran::view::PieceSlide slide(images);
  std::vector<QPoint> path;
  slide.onStep = [&](const kalvoran::view::SlideStep& step) { path.push_back({step.x, step.y}); };
  slide.Straight(10, 20, 12, 28, 0);  // down, a quarter pixel right per step
  EXPECT_EQ(path, (std::vector<QPoint>{
                      {10, 20}, {10, 21}, {10, 22}, {10, 23}, {11, 24}, {11, 25}, {11, 26}, {11, 27}, {12, 28}}));
  path.clear();
  slide.Straight(30, 12, 22, 10, 0);  // left, a quarter pixel up per step
  EXPECT_EQ(path, (std::vector<QPoint>{
                      {30, 12}, {29, 11}, {28, 11}, {27, 11}, {26, 11}, {25, 10}, {24, 10}, {23, 10}, {22, 10}}));
  path.clear();
  slide.Straight(5, 5, 5, 5, 0);
  EXPECT_TRUE(path.empty());
}

TEST(BoardViewRedraw, OffBoardSquaresAndNonPiecesDrawNothing) {
  ViewHost host;
  host.Paint();
  // copy() makes a deep copy, so the calls below cannot alter the picture they are compared with.
  const QImage before = host.Surface().copy();
  host.view.RepaintSquare(Square::None);
  host.view.DrawPiece(Square::None, 'K');
  host.view.DrawPiece(Square::E4, 'X');
  host.view.DrawPiece(Square::E4, ' ');
  EXPECT_EQ(host.Surface(), before);
}

}  // namespace

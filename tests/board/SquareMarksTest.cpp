// The marks of keyboard play: the focus frame's contrast, and what the marks leave as it was.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ViewHost.h"
#include "board/view/SquareMarks.h"

using kalvoran::rules::Square;
using testing_board::ViewHost;
namespace view = kalvoran::view;

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them.
double Luminance(QRgb colour) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(FocusFrame, OneRingStandsOutByThreeToOneAgainstEverythingNextToIt) {
  ViewHost host;  // the board's own square colours, as the window also stores them
  const struct {
    const char* what;
    QRgb colour;
  } neighbours[] = {
      {"light square", host.look.SquareColorLight.rgb()},
      {"dark square", host.look.SquareColorDark.rgb()},
      {"white piece", qRgb(0xF6, 0xF6, 0xF6)},
      {"white piece's edge", qRgb(0x10, 0x10, 0x10)},
      {"black piece", qRgb(0x24, 0x24, 0x24)},
      {"black piece's edge", qRgb(0xE6, 0xE6, 0xE6)},
      {"white", qRgb(255, 255, 255)},
      {"black", qRgb(0, 0, 0)},
      {"picked-up square", view::kLiftedColour},
  };
  for (const auto& n : neighbours)
    EXPECT_GE(std::max(Contrast(view::kFocusOuterColour, n.colour), Contrast(view::kFocusInnerColour, n.colour)), 3.0)
        << n.what;
  EXPECT_GE(Contrast(view::kFocusOuterColour, view::kFocusInnerColour), 3.0);
  EXPECT_GE(view::kFocusRingWidth, 2);
}

TEST(FocusFrame, IsDrawnOverTheSquareAndItsPieceOnly) {
  for (const bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "with grid lines" : "without grid lines");
    ViewHost plain;
    plain.look.BoardLines = lines;
    plain.Paint();
    ViewHost host;
    host.look.BoardLines = lines;
    host.view.SetMarks({Square::E2, Square::None});
    host.Paint();
    const QRect e2(host.view.SquareTopLeft(Square::E2), QSize(40, 40));
    for (int y = 0; y < host.Height(); ++y)
      for (int x = 0; x < host.Width(); ++x) {
        const QRgb shown = host.Surface().pixel(x, y);
        if (!e2.contains(x, y)) {
          ASSERT_EQ(shown, plain.Surface().pixel(x, y)) << x << "," << y;
          continue;
        }
        const int ring = std::min({x - e2.left(), y - e2.top(), e2.right() - x, e2.bottom() - y});
        if (ring < 2)
          ASSERT_EQ(shown, view::kFocusOuterColour) << x << "," << y;
        else if (ring < 4)
          ASSERT_EQ(shown, view::kFocusInnerColour) << x << "," << y;
        else
          ASSERT_EQ(shown, plain.Surface().pixel(x, y)) << x << "," << y;
      }
  }
}

TEST(FocusFrame, FollowsEveryRepaintOfItsSquare) {
  ViewHost host;
  host.Paint();
  host.view.SetMarks({Square::E4, Square::None});
  host.view.RepaintSquare(Square::E4);
  const QPoint corner = host.view.SquareTopLeft(Square::E4);
  EXPECT_EQ(host.Surface().pixel(corner), view::kFocusOuterColour);
  EXPECT_EQ(host.Surface().pixel(corner + QPoint(2, 2)), view::kFocusInnerColour);
  // The piece that a move puts there lies under the frame.
  host.view.DrawPiece(Square::E4, 'P');
  EXPECT_EQ(host.Surface().pixel(corner + QPoint(20, 39)), view::kFocusOuterColour);
  // Gone once the marks are cleared and the square is painted again.
  host.view.SetMarks({});
  host.view.RepaintSquare(Square::E4);
  EXPECT_EQ(host.Surface().pixel(corner), host.look.SquareColorLight.rgb());
}

TEST(LiftedPiece, TintsItsSquareUnderThePiece) {
  ViewHost host;
  host.view.SetMarks({Square::None, Square::G1});
  host.Paint();
  // The piece whole, on the tint in place of the square's colour.
  ViewHost tinted;
  tinted.look.SquareColorDark = QColor::fromRgb(view::kLiftedColour);
  const QImage expected = testing_board::ExpectedSquare(tinted, Square::G1, 'N');
  EXPECT_EQ(testing_board::SquareArea(host, Square::G1), expected);
  EXPECT_EQ(testing_board::SquareArea(host, Square::F1), testing_board::ExpectedSquare(host, Square::F1, 'B'));
  // A repaint of the square alone draws the tint too; the piece then comes over it.
  host.view.RepaintSquare(Square::G1);
  host.view.DrawPiece(Square::G1, 'N');
  EXPECT_EQ(testing_board::SquareArea(host, Square::G1), expected);
}

}  // namespace

namespace {

TEST(LearnerMarks, EachStandsOutByThreeToOneAgainstBothSquareColours) {
  ViewHost host;
  const struct {
    const char* what;
    QRgb colour;
  } marks[] = {{"last move", view::kLastMoveColour},
               {"target and capture", view::kTargetColour},
               {"threatened", view::kThreatColour},
               {"hint", view::kHintColour}};
  for (const auto& mark : marks) {
    EXPECT_GE(Contrast(mark.colour, host.look.SquareColorLight.rgb()), 3.0) << mark.what;
    EXPECT_GE(Contrast(mark.colour, host.look.SquareColorDark.rgb()), 3.0) << mark.what;
  }
  // Inside the focus frame's band, and the hint inside the capture frame.
  EXPECT_GE(view::kAidBandInset, 2 * view::kFocusRingWidth);
  EXPECT_GE(view::kHintInset, view::kAidBandInset + view::kAidBandWidth);
}

// Every mark on every square at once, under pieces that fill their whole cell: each square
// with a piece looks exactly as without marks.
TEST(LearnerMarks, NeverHideAPiece) {
  ViewHost host;
  host.look.CustomPieceSet = testing_board::SolidPieceSet(240, 160);  // opaque 40-px cells
  host.view.BuildPieceImages();
  const view::SquareSet all = ~view::SquareSet{0};
  view::SquareMarks marks;
  marks.lastMove = marks.targets = marks.captures = marks.threatened = marks.hint = all;
  host.view.SetMarks(marks);
  host.Paint();
  for (const Square square : {Square::A8, Square::E8, Square::D7, Square::E2, Square::G1}) {
    const char letter = host.position[kalvoran::rules::PlacementIndex(square)];
    EXPECT_EQ(testing_board::SquareArea(host, square), testing_board::ExpectedSquare(host, square, letter))
        << kalvoran::rules::SquareName(square);
  }
  // An empty square shows them.
  EXPECT_NE(testing_board::SquareArea(host, Square::E4), testing_board::ExpectedSquare(host, Square::E4, ' '));
}

}  // namespace

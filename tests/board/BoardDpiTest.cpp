// The board at the screen's device pixel ratio. The executable runs once per ratio (CTest sets
// QT_SCALE_FACTOR); every test reads the ratio from the control and checks what the screen
// shows, grabbed from the widget at device resolution.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#include "ViewHost.h"
#include "board/view/PieceArtwork.h"
#include "board/view/PieceSlide.h"
#include "board/view/SquareMarks.h"

using kalvoran::rules::Square;
using testing_board::ViewHost;

namespace {

// The device edge of a logical edge x at ratio r, as the screen must show it: x·r rounded.
int Edge(int x, qreal r) { return static_cast<int>(std::floor(x * r + 0.5)); }

// The logical pixel that a device pixel belongs to (the last logical edge at or before it).
int LogicalOf(int device, qreal r) {
  int x = static_cast<int>(device / r);
  while (Edge(x + 1, r) <= device) ++x;
  while (Edge(x, r) > device) --x;
  return x;
}

// What the widget shows, in device pixels (an image of ratio 1, to be painted on pixel by pixel).
QImage Grab(QWidget& widget) {
  QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  return image;
}

int ChannelDiff(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The start position as the squares' field should look at ratio r: square colours on the device
// edges of the logical squares, each piece the vector artwork drawn at device size from the
// device pixel of its corner (pieces: `art` at ratio r, or the given images).
QImage ExpectedField(const ViewHost& host, qreal r, const std::function<QImage(int, int)>& piece) {
  const int side = host.Width();
  QImage expected(Edge(side, r), Edge(side, r), QImage::Format_RGB32);
  expected.fill(Qt::black);
  QPainter painter(&expected);
  for (int n = 1; n <= 64; ++n) {
    const Square sq = kalvoran::rules::SquareFromIndex(n);
    const QPoint corner = host.view.SquareTopLeft(sq);
    const int s = host.look.SizeOfSquare;
    const QRect device(QPoint(Edge(corner.x(), r), Edge(corner.y(), r)),
                       QPoint(Edge(corner.x() + s, r) - 1, Edge(corner.y() + s, r) - 1));
    painter.fillRect(
        device, kalvoran::view::BoardView::IsLightSquare(sq) ? host.look.SquareColorLight : host.look.SquareColorDark);
  }
  static const char kOrder[] = "PNBRQKpnbrqk";
  for (int n = 1; n <= 64; ++n) {
    const char letter = host.position[static_cast<std::size_t>(n - 1)];
    if (letter == ' ') continue;
    const int p = static_cast<int>(std::strchr(kOrder, letter) - kOrder);
    const QPoint corner = host.view.SquareTopLeft(kalvoran::rules::SquareFromIndex(n));
    const int d = (host.look.SizeOfSquare - host.view.PieceCellSize()) / 2;
    painter.drawImage(Edge(corner.x() + d, r), Edge(corner.y() + d, r), piece(p / 6, p % 6));
  }
  return expected;
}

QImage Art(int colour, int kind, qreal r) {
  return kalvoran::view::RenderPieceArtwork(colour, kind, Edge(40, r))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class BoardAtRatio : public ::testing::Test {
 protected:
  void SetUp() override {
    host.look.DisplayCoordSides = kalvoran::view::DisplayCoords::All;
    host.show();
    ratio = host.devicePixelRatioF();
  }
  ViewHost host;
  qreal ratio = 1;
};

// Squares, frame and lines: every device pixel shows the colour of the logical pixel that the
// drawing formulas give it, with no blur and no gap between squares.
TEST_F(BoardAtRatio, SquaresAndLinesSitOnTheirDevicePixels) {
  host.position = testing_board::kEmpty;
  host.look.DisplayCoordSides = 0;
  host.look.BoardLines = true;
  host.look.BorderColor = QColor(0, 0, 160);
  host.look.LineStyle.Color = QColor(255, 0, 0);
  const QImage shown = Grab(host);
  const int w = host.Width(), b = host.look.SizeOfBorder, s = host.look.SizeOfSquare;
  ASSERT_EQ(shown.size(), QSize(Edge(w, ratio), Edge(w, ratio)));
  auto logicalColour = [&](int x, int y) -> QRgb {
    const QRgb pen = host.look.LineStyle.Color.rgb();
    if (x == 0 || y == 0 || x == w - 1 || y == w - 1) return pen;
    const bool onInnerColumn = (x == b - 1 || x == w - b) && y >= b - 1 && y <= w - b;
    const bool onInnerRow = (y == b - 1 || y == w - b) && x >= b - 1 && x <= w - b;
    if (onInnerColumn || onInnerRow) return pen;
    if (x < b || y < b || x >= w - b || y >= w - b) return host.look.BorderColor.rgb();
    if ((x > b && (x - b) % s == 0) || (y > b && (y - b) % s == 0)) return pen;
    return ((x - b) / s + (y - b) / s) % 2 == 0 ? host.look.SquareColorLight.rgb() : host.look.SquareColorDark.rgb();
  };
  int wrong = 0;
  for (int py = 0; py < shown.height(); ++py)
    for (int px = 0; px < shown.width(); ++px) {
      const QRgb want = logicalColour(LogicalOf(px, ratio), LogicalOf(py, ratio));
      if (shown.pixel(px, py) != want && ++wrong <= 5)
        ADD_FAILURE() << "device pixel " << px << "," << py << " shows " << std::hex << shown.pixel(px, py)
                      << " instead of " << want;
    }
  EXPECT_EQ(wrong, 0) << "at ratio " << ratio;
}

// The start position against the vector artwork drawn at the same ratio; a 1× picture blown up
// with hard steps differs clearly along every piece's edge.
TEST_F(BoardAtRatio, PiecesAreDrawnFromTheVectorArtworkAtDeviceSize) {
  if (ratio == 1.0) GTEST_SKIP() << "at ratio 1 the pieces are the committed bitmap (see BoardViewTest)";
  ASSERT_TRUE(kalvoran::view::PieceArtworkAvailable()) << "fonts-dejavu-core is needed";
  const QImage shown = Grab(host);
  const QImage reference = ExpectedField(host, ratio, [&](int colour, int kind) { return Art(colour, kind, ratio); });
  // The 1× board: the committed bitmap's cells, placed at logical pixels, then blown up.
  ViewHost plain;
  const QImage blownUp = ExpectedField(plain, 1.0, [&](int colour, int kind) {
                           const auto& set = plain.look.BuiltInPieceSet;
                           kalvoran::platform::Bitmap image(set.Image().copy(kind * 40, 2 * colour * 40, 40, 40));
                           kalvoran::platform::Bitmap mask(set.Image().copy(kind * 40, 2 * colour * 40 + 40, 40, 40));
                           kalvoran::platform::ImageList cell(40, 40);
                           return cell.Image(cell.Add(image, &mask));
                         }).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);

  const int b = host.look.SizeOfBorder, w = host.Width();
  const QRect field(QPoint(Edge(b, ratio), Edge(b, ratio)), QPoint(Edge(w - b, ratio) - 1, Edge(w - b, ratio) - 1));
  int edgePixels = 0, offReference = 0, offBlownUp = 0;
  for (int y = field.top(); y <= field.bottom(); ++y)
    for (int x = field.left(); x <= field.right(); ++x) {
      // Edge pixels: where the reference is neither square nor solid piece.
      const QRgb want = reference.pixel(x, y);
      const int squareDiff = std::min(ChannelDiff(want, host.look.SquareColorLight.rgb()),
                                      ChannelDiff(want, host.look.SquareColorDark.rgb()));
      if (ChannelDiff(shown.pixel(x, y), want) > 3) ++offReference;
      if (squareDiff == 0) continue;
      const QRgb left = reference.pixel(x - 1, y), right = reference.pixel(x + 1, y);
      if (ChannelDiff(left, right) < 40) continue;
      ++edgePixels;
      if (ChannelDiff(shown.pixel(x, y), blownUp.pixel(x, y)) > 24) ++offBlownUp;
    }
  EXPECT_EQ(offReference, 0) << "pixels off the vector reference at ratio " << ratio;
  ASSERT_GT(edgePixels, 500);
  EXPECT_GT(offBlownUp * 4, edgePixels) << offBlownUp << " of " << edgePixels
                                        << " edge pixels differ from a blow-up of the 1x board";
}

// A piece set given as a bitmap is scaled smoothly to the device size: along an edge inside a
// cell the colours blend, where a blow-up would step straight from one to the other.
TEST_F(BoardAtRatio, BitmapPieceSetIsScaledSmoothly) {
  const QColor left(200, 40, 40), right(40, 40, 200);
  kalvoran::platform::Bitmap set(240, 160);
  {
    QPainter painter(&set.Surface());
    painter.fillRect(0, 0, 240, 160, Qt::black);  // masks: opaque
    for (int kind = 0; kind < 6; ++kind)
      for (int colour = 0; colour < 2; ++colour) {
        painter.fillRect(kind * 40, 80 * colour, 20, 40, left);
        painter.fillRect(kind * 40 + 20, 80 * colour, 20, 40, right);
      }
  }
  host.look.CustomPieceSet = set;
  host.view.BuildPieceImages();
  const QImage piece = host.view.PieceImages().Image(host.view.PieceImageIndex('Q'));
  ASSERT_EQ(piece.size(), QSize(Edge(40, ratio), Edge(40, ratio)));
  int blended = 0;
  for (int x = 0; x < piece.width(); ++x) {
    const QRgb p = piece.pixel(x, piece.height() / 2);
    blended += p != left.rgb() && p != right.rgb();
  }
  if (ratio == 1.0)
    EXPECT_EQ(blended, 0);
  else
    EXPECT_GT(blended, 0) << "at ratio " << ratio;
}

// The focus frame at device resolution: its two rings each cover the device pixels of two
// logical pixels along the square's edge, over the piece, and nothing of the square beside them.
TEST_F(BoardAtRatio, FocusFrameRingsAreTwoLogicalPixelsWide) {
  host.view.SetMarks({Square::E2, Square::None});
  const QImage shown = Grab(host);
  host.view.SetMarks({});
  const QImage plain = Grab(host);
  const QPoint corner = host.view.SquareTopLeft(Square::E2);
  const int s = host.look.SizeOfSquare;
  const QRect device(QPoint(Edge(corner.x(), ratio), Edge(corner.y(), ratio)),
                     QPoint(Edge(corner.x() + s, ratio) - 1, Edge(corner.y() + s, ratio) - 1));
  int wrong = 0;
  for (int py = device.top() - 2; py <= device.bottom() + 2; ++py)
    for (int px = device.left() - 2; px <= device.right() + 2; ++px) {
      const int x = LogicalOf(px, ratio) - corner.x(), y = LogicalOf(py, ratio) - corner.y();
      const int ring = std::min({x, y, s - 1 - x, s - 1 - y});
      QRgb want = plain.pixel(px, py);
      if (ring >= 0 && ring < kalvoran::view::kFocusRingWidth) want = kalvoran::view::kFocusOuterColour;
      if (ring >= kalvoran::view::kFocusRingWidth && ring < 2 * kalvoran::view::kFocusRingWidth)
        want = kalvoran::view::kFocusInnerColour;
      if (shown.pixel(px, py) != want && ++wrong <= 5)
        ADD_FAILURE() << "device pixel " << px << "," << py << " shows " << std::hex << shown.pixel(px, py)
                      << " instead of " << want;
    }
  EXPECT_EQ(wrong, 0) << "at ratio " << ratio;
}

// The learner's marks at device resolution, each on a light and a dark square, on the board as
// it is and turned: the device pixels of every logical pixel inside a mark show its colour, the
// square around it and everything beside the square stay as they were. The dot's and the
// triangles' smoothed edges (within a pixel of the outline) may show either.
TEST_F(BoardAtRatio, LearnerMarksSitOnTheirDevicePixels) {
  namespace view = kalvoran::view;
  enum class In { Plain, Mark, Either };
  const int s = host.look.SizeOfSquare;
  const int leg = s / 4;
  auto inBand = [s](int x, int y, int inset) {
    const int ring = std::min({x, y, s - 1 - x, s - 1 - y}) - inset;
    return ring >= 0 && ring < view::kAidBandWidth;
  };
  const struct {
    const char* what;
    QRgb colour;
    view::SquareSet view::SquareMarks::*set;
    std::function<In(int, int)> shape;  // logical pixel inside the square
  } kinds[] = {
      {"last move", view::kLastMoveColour, &view::SquareMarks::lastMove,
       [&](int x, int y) {
         const int d = std::min(x, s - 1 - x) + std::min(y, s - 1 - y);  // from the nearest corner
         return d <= leg - 3 ? In::Mark : d >= leg + 1 ? In::Plain : In::Either;
       }},
      {"target", view::kTargetColour, &view::SquareMarks::targets,
       [&](int x, int y) {
         const double d = std::hypot(x + 0.5 - s / 2.0, y + 0.5 - s / 2.0);
         return d <= s / 8.0 - 1.5 ? In::Mark : d >= s / 8.0 + 1.5 ? In::Plain : In::Either;
       }},
      {"capture", view::kTargetColour, &view::SquareMarks::captures,
       [&](int x, int y) { return inBand(x, y, view::kAidBandInset) ? In::Mark : In::Plain; }},
      {"threatened", view::kThreatColour, &view::SquareMarks::threatened,
       [&](int x, int y) {
         const int a = view::kAidBandInset + s / 3;
         const bool corner = (x < a || x >= s - a) && (y < a || y >= s - a);
         return inBand(x, y, view::kAidBandInset) && corner ? In::Mark : In::Plain;
       }},
      {"hint", view::kHintColour, &view::SquareMarks::hint,
       [&](int x, int y) { return inBand(x, y, view::kHintInset) ? In::Mark : In::Plain; }},
  };
  host.position = testing_board::kEmpty;
  for (const bool turned : {false, true})
    for (const Square square : {Square::E4, Square::D4})
      for (const auto& kind : kinds) {
        SCOPED_TRACE(std::string(kind.what) + (turned ? ", turned, " : ", ") + kalvoran::rules::SquareName(square) +
                     " at ratio " + std::to_string(ratio));
        host.look.WhiteOnTop = turned;
        host.view.SetMarks({});
        const QImage plain = Grab(host);
        view::SquareMarks marks;
        marks.*kind.set = view::SquareBit(square);
        host.view.SetMarks(marks);
        const QImage shown = Grab(host);
        const QPoint corner = host.view.SquareTopLeft(square);
        int wrong = 0, marked = 0;
        for (int py = 0; py < shown.height(); ++py)
          for (int px = 0; px < shown.width(); ++px) {
            const int x = LogicalOf(px, ratio) - corner.x(), y = LogicalOf(py, ratio) - corner.y();
            const bool inside = x >= 0 && y >= 0 && x < s && y < s;
            const In want = inside ? kind.shape(x, y) : In::Plain;
            if (want == In::Mark) ++marked;
            const bool ok =
                want == In::Either || shown.pixel(px, py) == (want == In::Mark ? kind.colour : plain.pixel(px, py));
            if (!ok && ++wrong <= 3)
              ADD_FAILURE() << "device pixel " << px << "," << py << " (logical " << x << "," << y
                            << " in the square) shows " << std::hex << shown.pixel(px, py);
          }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(marked, 0);
      }
}

// The floating image of a drag or a slide carries the piece at device resolution, over the
// board, at the logical place of the slide.
TEST_F(BoardAtRatio, SlidingPieceIsShownAtDeviceResolution) {
  QWidget window;
  window.resize(500, 500);
  host.setParent(&window);
  host.move(16, 16);
  host.position = testing_board::kEmpty;
  window.show();
  QImage board = Grab(window);
  auto& images = host.view.PieceImages();
  const int knight = host.view.PieceImageIndex('n');
  ASSERT_EQ(images.Image(knight).size(), QSize(Edge(40, ratio), Edge(40, ratio)));
  ASSERT_EQ(images.Image(knight).devicePixelRatio(), ratio);

  images.SetDragImage(knight, 0, 0);
  const QPoint start = host.view.SquareTopLeft(Square::G8) + host.pos();
  const QPoint end = host.view.SquareTopLeft(Square::F6) + host.pos();
  images.DragLock(&window, start.x(), start.y());
  images.ShowDragImage();
  images.BeginDrag(&window, 0, 0);
  kalvoran::view::PieceSlide slide(images);
  QImage frame;
  QPoint framePlace;
  int steps = 0;
  slide.onStep = [&](const kalvoran::view::SlideStep& step) {
    if (++steps != 57) return;  // somewhere on the vertical leg, between two squares
    frame = Grab(window);
    framePlace = QPoint(step.x, step.y);
    // In logical pixels the image is the 40-pixel cell at the step's place, at any ratio.
    EXPECT_EQ(images.FloatingWidget()->geometry(), QRect(framePlace, QSize(40, 40)));
  };
  slide.Horizontal(start.x(), end.x(), start.y(), 0);
  slide.Vertical(start.y(), end.y(), end.x(), 0);
  images.HideDragImage();
  images.EndDrag();
  images.DragUnlock();
  ASSERT_FALSE(frame.isNull());
  EXPECT_EQ(framePlace, QPoint(end.x(), start.y() + 15));
  EXPECT_EQ(images.FloatingWidget(), nullptr);

  // The window at that step: the board with the piece's device image laid over it at the device
  // pixel of the image's logical corner.
  QImage piece = images.Image(knight);
  piece.setDevicePixelRatio(1);
  QPainter painter(&board);
  painter.drawImage(Edge(framePlace.x(), ratio), Edge(framePlace.y(), ratio), piece);
  painter.end();
  const QRect place(QPoint(Edge(framePlace.x(), ratio), Edge(framePlace.y(), ratio)),
                    QSize(Edge(40, ratio), Edge(40, ratio)));
  int off = 0;
  for (int y = place.top(); y <= place.bottom(); ++y)
    for (int x = place.left(); x <= place.right(); ++x) off += ChannelDiff(frame.pixel(x, y), board.pixel(x, y)) > 3;
  EXPECT_EQ(off, 0) << "at ratio " << ratio;
  host.setParent(nullptr);
}

}  // namespace

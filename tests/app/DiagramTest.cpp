// Diagrams: the PNG against the board's own drawing at the same size (the executable runs at
// screen scale factors 1 and 2, so the board is drawn 368 and 736 device pixels wide), the SVG
// read back with Qt's SVG module against the PNG, and the headless command.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>

#include "app/classroom/Diagram.h"
#include "board/view/BoardView.h"
#include "platform/GraphicControl.h"

namespace kalvoran::app::testing {
namespace {

namespace notation = kalvoran::notation;

const char* const kFen = "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

notation::FenPosition Position() {
  std::string error;
  return notation::ParseFen(kFen, error).value();
}

// The window's board drawing alone, on a control of the window's size.
class BoardHost : public kalvoran::platform::GraphicControl {
 public:
  explicit BoardHost(const kalvoran::view::BoardLook& look) : look_(look) {
    SetWidth(368);
    SetHeight(368);
    view_.LoadBuiltInPieceSet();
    view_.BuildPieceImages();
  }
  void Paint() override { view_.DrawBoard(Position().placement); }

 private:
  kalvoran::view::BoardLook look_;
  kalvoran::view::BoardView view_{*this, look_};
};

// How far two pictures of one size are apart: the share of pixels that differ visibly, and the
// mean difference per channel.
struct Difference {
  double visible;
  double mean;
};
Difference Compare(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  long long sum = 0, visible = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      const int d =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      if (d > 64) ++visible;
    }
  const double pixels = double(x.width()) * x.height();
  return {visible / pixels, sum / (3 * pixels)};
}

QImage Rendered(const QByteArray& svg, QSize size) {
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

class DiagramTest : public ::testing::TestWithParam<bool> {
 protected:
  kalvoran::view::BoardLook look;
  void SetUp() override {
    look.WhiteOnTop = GetParam();
    look.DisplayCoordSides = kalvoran::view::DisplayCoords::All;
  }
};

TEST_P(DiagramTest, PngIsTheBoardAsDrawnAtThatSize) {
  BoardHost host(look);
  host.show();
  host.Paint();
  QImage board = host.Surface();
  board.setDevicePixelRatio(1);
  const int size = board.width();
  ASSERT_EQ(size, qRound(368 * host.SurfaceRatio()));
  const QImage diagram = DiagramImage(Position(), look, {size, false});
  ASSERT_EQ(diagram.size(), board.size());
  const Difference d = Compare(diagram, board);
  // At 1× the board shows the committed 40-pixel bitmap, whose edges are masked hard.
  EXPECT_LT(d.visible, 0.01) << size;
  EXPECT_LT(d.mean, 2.0) << size;
}

TEST_P(DiagramTest, SvgIsVectorsThatDrawThePng) {
  for (const bool caption : {false, true}) {
    const DiagramRequest request{400, caption};
    const QByteArray svg = DiagramSvg(Position(), look, request);
    EXPECT_FALSE(svg.contains("<image")) << "pieces and squares are paths, not pictures";
    EXPECT_TRUE(svg.contains(">A<") && svg.contains(">8<")) << "the labels are text";
    EXPECT_EQ(svg.contains(QString::fromUtf8("Weiß am Zug").toUtf8()), caption);
    const QImage png = DiagramImage(Position(), look, request);
    EXPECT_EQ(png.height(), caption ? 400 + 400 / 12 : 400);
    const Difference d = Compare(Rendered(svg, png.size()), png);
    EXPECT_LT(d.visible, 0.02);
    EXPECT_LT(d.mean, 4.0);  // outlines antialiased, pictures sampled from a larger drawing
  }
  // Black to move: the caption names Black.
  notation::FenPosition blackToMove = Position();
  blackToMove.whiteToMove = false;
  const QByteArray svg = DiagramSvg(blackToMove, look, {400, true});
  EXPECT_TRUE(svg.contains("Schwarz am Zug") && !svg.contains(QString::fromUtf8("Weiß am Zug").toUtf8()));
}

// The labels in the frame, read from the SVG at the board's own size: the ranks down both sides
// and the files along top and bottom, in the order the board shows them, turned or not.
TEST_P(DiagramTest, LabelsStandInTheFrameInTheBoardsOrder) {
  const int b = look.SizeOfBorder;
  const int w = 8 * look.SizeOfSquare + 2 * b;
  const QString svg = QString::fromUtf8(DiagramSvg(Position(), look, {w, false}));
  static const QRegularExpression text(R"re(<text[^>]*\sx="([-\d.]+)"[^>]*\sy="([-\d.]+)"[^>]*>([^<]*)</text>)re");
  std::vector<std::pair<double, QString>> west, east, north, south;
  for (const QRegularExpressionMatch& m : text.globalMatch(svg)) {
    const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
    const QString label = m.captured(3).trimmed();
    if (label.size() != 1) continue;
    if (label[0].isDigit())
      (x < b ? west : x >= w - b ? east : north).push_back({y, label});  // a digit inside: wrong
    else
      (y < b ? north : y > w - b ? south : west).push_back({x, label});  // a letter inside: wrong
  }
  const auto inOrder = [](std::vector<std::pair<double, QString>> labels) {
    std::sort(labels.begin(), labels.end());
    QString order;
    for (const auto& label : labels) order += label.second;
    return order;
  };
  const QString ranks = look.WhiteOnTop ? "12345678" : "87654321";
  const QString files = look.WhiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
  EXPECT_EQ(inOrder(west), ranks);
  EXPECT_EQ(inOrder(east), ranks);
  EXPECT_EQ(inOrder(north), files);
  EXPECT_EQ(inOrder(south), files);
}

INSTANTIATE_TEST_SUITE_P(TurnedOrNot, DiagramTest, ::testing::Bool());

TEST(DiagramCommand, WritesPngAndSvgWithoutAWindow) {
  QTemporaryDir dir;
  const QString png = dir.filePath("d.png"), svg = dir.filePath("d.svg");
  QProcess tool;
  tool.start(KALVORAN_SCHACH_TOOL, {"diagram", kFen, png, "--size", "300", "--turned", "--labels"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  kalvoran::view::BoardLook look;
  look.WhiteOnTop = true;
  look.DisplayCoordSides = kalvoran::view::DisplayCoords::All;
  const QImage written(png);
  ASSERT_EQ(written.size(), QSize(300, 300));
  EXPECT_LT(Compare(written, DiagramImage(Position(), look, {300, false})).mean, 0.5);

  tool.start(KALVORAN_SCHACH_TOOL, {"diagram", "startpos", svg});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0);
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
  // The smallest and the largest size are taken; the caption goes below the board when asked.
  for (const int size : {16, 8192}) {
    SCOPED_TRACE(size);
    tool.start(KALVORAN_SCHACH_TOOL, {"diagram", "startpos", svg, "--size", QString::number(size), "--caption"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile written(svg);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(QString::fromUtf8("Weiß am Zug").toUtf8()));
    EXPECT_EQ(QSvgRenderer(svg).viewBox().width(), size);
  }

  for (const QStringList& bad :
       {QStringList{"diagram", "startpos", dir.filePath("d.gif")}, QStringList{"diagram", "nonsense/", png},
        QStringList{"diagram", "startpos", png, "--size", "x"}, QStringList{"diagram", "startpos", png, "--size", "15"},
        QStringList{"diagram", "startpos", png, "--size", "8193"}}) {
    tool.start(KALVORAN_SCHACH_TOOL, bad);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2) << bad.join(' ').toStdString();
    EXPECT_EQ(tool.readAllStandardError().count('\n'), 1);
  }
}

}  // namespace
}  // namespace kalvoran::app::testing

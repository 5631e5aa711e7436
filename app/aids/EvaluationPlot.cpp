/*
 * Draws a reviewed game as a line with marks and lets the reader pick a position on it. PointOf
 * maps a position to its place for the line, the marks and the ring around the choice;
 * mousePressEvent reverses its horizontal part. Mouse and keys both end in Choose, which needs an
 * existing position, updates the texts and calls the handler. Without scores only the empty grid
 * appears, and nothing can be chosen.
 */
#include "app/aids/EvaluationPlot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kalvoran::app {

namespace {
// Left for the pawn labels, below for the move numbers.
constexpr qreal kLeft = 34, kRight = 12, kTop = 10, kBottom = 22;
const QColor kLine(31, 78, 154);
const QColor kGrid(208, 208, 208);
const QColor kBlackSide(236, 236, 236);  // below the zero line: Black stands better
const QColor kMistake(205, 110, 0);
const QColor kBlunder(192, 0, 0);

// paintEvent skips unmarked moves before it asks, so whatever is not a blunder here is a mistake.
QColor MarkColour(MoveMark mark) { return mark == MoveMark::Blunder ? kBlunder : kMistake; }

// The move numbers along the bottom: every 1, 2, 5, 10, … moves, so that labels keep apart.
int MoveStep(int moves, qreal width) {
  // Takes the first step that puts labels at least 28 pixels apart. For 60 moves on 474 pixels,
  // step 2 gives 15.8 and step 5 gives 39.5, so every fifth move is numbered. The max avoids
  // dividing by zero in a game without moves.
  for (int step : {1, 2, 5, 10, 20, 50, 100})
    if (width * step / std::max(moves, 1) >= 28) return step;
  return 200;
}
}  // namespace

EvaluationPlot::EvaluationPlot(QWidget* parent) : QWidget(parent) {
  // A plain widget takes no focus, and without focus the arrow keys would not arrive.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName("Verlauf der Bewertung");
  setMinimumSize(320, 160);
}

void EvaluationPlot::SetReview(const GameReviewResult& review, int clip) {
  review_ = review;
  // At least 1, because PointOf divides by it.
  clip_ = std::max(clip, 1);
  // The old choice may lie beyond the end of the new game. The handler is not called for this.
  current_ = -1;
  update();
}

QRectF EvaluationPlot::PlotArea() const {
  return QRectF(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
}

QPointF EvaluationPlot::PointOf(int position) const {
  const QRectF area = PlotArea();
  // At least 1, so that a lone start position does not divide by zero; it is drawn at the left
  // edge.
  const int last = std::max(static_cast<int>(review_.whiteScores.size()) - 1, 1);
  const int score = review_.whiteScores.empty() ? 0 : review_.whiteScores[static_cast<std::size_t>(position)];
  // y grows downwards, hence the minus. With clip_ 1000 a score of 500 lies a quarter of the
  // height above the middle. Scores beyond ±clip_ would leave the area, so they must come in
  // already cut.
  return {area.left() + area.width() * position / last, area.center().y() - area.height() / 2 * score / clip_};
}

void EvaluationPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = PlotArea();
  painter.fillRect(rect(), palette().window());
  painter.fillRect(area, Qt::white);
  painter.fillRect(QRectF(area.left(), area.center().y(), area.width(), area.height() / 2), kBlackSide);

  // Pawn lines every quarter of the range, labelled at the left.
  const QFontMetricsF metrics(font());
  for (int quarter = -2; quarter <= 2; ++quarter) {
    const qreal y = area.center().y() - area.height() / 4 * quarter;
    painter.setPen(QPen(quarter == 0 ? QColor(96, 96, 96) : kGrid, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    // Half the height stands for clip_ centipawns, a quarter for half of that: 1000 gives the
    // labels -10, -5, 0, +5 and +10.
    const int pawns = clip_ * quarter / 200;
    const QString label = (pawns > 0 ? "+" : "") + QString::number(pawns);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, y - metrics.height() / 2, kLeft - 5, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }
  painter.setPen(QPen(QColor(96, 96, 96), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);

  const int positions = static_cast<int>(review_.whiteScores.size());
  const int step = MoveStep(positions / 2, area.width());
  painter.setPen(palette().color(QPalette::WindowText));
  // Two positions per move: number m stands at position 2m - 1, after the first half-move of the
  // m-th pair, so move 5 is at position 9.
  for (int move = step; 2 * move - 1 < positions; move += step) {
    const qreal x = PointOf(2 * move - 1).x();
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
    painter.drawText(QRectF(x - 20, area.bottom() + 3, 40, kBottom - 3), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(move));
  }
  if (positions == 0) return;

  QPolygonF line;
  for (int p = 0; p < positions; ++p) line << PointOf(p);
  painter.setPen(QPen(kLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(line);

  // A marked move's point, the position after it, with its mark beside it.
  QFont markFont = font();
  markFont.setBold(true);
  painter.setFont(markFont);
  for (std::size_t i = 0; i < review_.marks.size(); ++i) {
    const MoveMark mark = review_.marks[i];
    if (mark == MoveMark::None) continue;
    // ReviewOf makes a mark only where a score after the move exists, so this index is within the
    // scores.
    const QPointF point = PointOf(static_cast<int>(i) + 1);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(MarkColour(mark));
    const qreal radius = mark == MoveMark::Blunder ? 5.5 : 4.5;
    painter.drawEllipse(point, radius, radius);
    painter.setPen(MarkColour(mark));
    // The text goes towards the middle, below a point in the upper half and above one in the
    // lower, so that a score at the cut keeps its mark inside the plot.
    const qreal dy = point.y() < area.center().y() ? 8 : -8 - metrics.height();
    painter.drawText(QRectF(point.x() - 15, point.y() + dy, 30, metrics.height()), Qt::AlignCenter, MarkText(mark));
  }
  painter.setBrush(Qt::NoBrush);
  if (current_ >= 0) {
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(PointOf(current_), 7.5, 7.5);
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void EvaluationPlot::mousePressEvent(QMouseEvent* event) {
  const int positions = static_cast<int>(review_.whiteScores.size());
  if (event->button() != Qt::LeftButton || positions == 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QRectF area = PlotArea();
  // With 81 positions on 474 pixels, a click 100 pixels in gives 100 / 474 * 80 = 16.9, so
  // position 17. Clicks in the margins fall outside the range, and the clamp takes them to the
  // first or last position.
  const qreal at = (event->position().x() - area.left()) / area.width() * std::max(positions - 1, 1);
  Choose(std::clamp(static_cast<int>(std::lround(at)), 0, positions - 1));
}

void EvaluationPlot::keyPressEvent(QKeyEvent* event) {
  const int last = static_cast<int>(review_.whiteScores.size()) - 1;
  // With nothing chosen this is -1, and both Left and Right then lead to the start, 0.
  int position = current_;
  switch (event->key()) {
    case Qt::Key_Left: position = std::max(current_ - 1, 0); break;
    case Qt::Key_Right: position = current_ + 1; break;
    case Qt::Key_Home: position = 0; break;
    case Qt::Key_End: position = last; break;
    default: QWidget::keyPressEvent(event); return;
  }
  if (last >= 0) Choose(std::min(position, last));
}

void EvaluationPlot::Choose(int position) {
  current_ = position;
  const int score = review_.whiteScores[static_cast<std::size_t>(position)];
  QString text = position == 0 ? QString("Anfangsstellung") : QString("Nach Halbzug %1").arg(position);
  text += ": " + PawnsText(score);
  // Position i is reached by move i, whose mark is marks[i - 1]; the start has no move before it.
  if (position > 0 && static_cast<std::size_t>(position) <= review_.marks.size()) {
    const QString mark = MarkText(review_.marks[static_cast<std::size_t>(position) - 1]);
    if (!mark.isEmpty()) text += " " + mark;
  }
  setAccessibleDescription(text);
  setToolTip(text);
  update();
  // Called last, so that the handler already finds the new position in Current().
  if (chosen_) chosen_(position);
}

}  // namespace kalvoran::app

#pragma once
// The evaluation of a game over its moves, painted as a line from White's view in pawns
// (+10 at the top, −10 at the bottom): one point per position, the start at the left. Points
// after a move marked "?" or "??" stand out. A click on a point, or the arrow keys, Home and
// End, choose a position.

#include <QWidget>
#include <functional>
#include <vector>

#include "app/aids/GameReview.h"

namespace kalvoran::app {

class EvaluationPlot : public QWidget {
 public:
  // Called with the position chosen: 0 for the start, i for the one after the i-th move.
  using Chosen = std::function<void(int position)>;

  explicit EvaluationPlot(QWidget* parent = nullptr);

  void SetReview(const GameReviewResult& review, int clip);
  void SetChosen(Chosen chosen) { chosen_ = std::move(chosen); }
  // The position shown as chosen, -1 for none.
  int Current() const { return current_; }
  // Where the point of a position is drawn, in the widget's coordinates.
  QPointF PointOf(int position) const;

  QSize sizeHint() const override { return {520, 240}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRectF PlotArea() const;
  void Choose(int position);

  GameReviewResult review_;
  int clip_ = 1000;
  int current_ = -1;
  Chosen chosen_;
};

}  // namespace kalvoran::app

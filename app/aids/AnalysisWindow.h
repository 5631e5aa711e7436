#pragma once
// The window side of the analysis: a tool window of its own, "Analyse", beside the main window.
// It shows the evaluation, the depth reached and, one line per finished depth, the evaluation
// and the principal variation, while AnalysisSearch deepens on the position it follows. It
// searches only while it is shown and never touches the game.

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/aids/AnalysisSearch.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {

class AnalysisWindow : public QWidget {
 public:
  explicit AnalysisWindow(QWidget* parent);

  // The position to analyse from now on; a shown window starts again on it.
  void Follow(const rules::ChessGame& game);
  // The depth searched to (1…8), as the spin box "Tiefe:" sets it; a shown window starts again.
  void SetDepth(int depth);
  int Depth() const { return depth_->value(); }
  // The lines shown, one per finished depth: "Tiefe 3: +0,35  1. e4 e5 2. Sf3".
  QStringList Lines() const;
  bool Searching() const { return search_.Running(); }
  // Called when the window has been closed or hidden; its search has then stopped.
  std::function<void()> OnHidden;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // Escape closes the window

 private:
  void Restart();
  void Show(const AnalysisLine& line);

  QSpinBox* depth_;
  QLabel* evaluation_;
  QLabel* state_;
  QListWidget* lines_;
  AnalysisSearch search_;
  rules::ChessGame game_;
};

}  // namespace kalvoran::app

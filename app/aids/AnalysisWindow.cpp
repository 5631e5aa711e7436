/*
 * Keeps a search running on the followed position while the window is visible. A new position, a
 * new depth and showing the window all lead to Restart, which clears the old output and starts
 * from depth 1 of the display again; reports come back through Show, one list line each. Hiding
 * stops the search and then tells the owner.
 */
#include "app/aids/AnalysisWindow.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kalvoran::app {

namespace {
constexpr int kMaxDepth = 8;  // the deepest level the game's engine plays
}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      depth_(new QSpinBox(this)),
      evaluation_(new QLabel(this)),
      state_(new QLabel(this)),
      lines_(new QListWidget(this)) {
  setObjectName("Analyse");
  setWindowTitle("Analyse");
  depth_->setObjectName("AnalyseTiefe");
  depth_->setRange(1, kMaxDepth);
  evaluation_->setObjectName("AnalyseBewertung");
  QFont large = evaluation_->font();
  large.setPointSizeF(large.pointSizeF() * 2);
  large.setBold(true);
  evaluation_->setFont(large);
  state_->setObjectName("AnalyseStand");
  lines_->setObjectName("AnalyseZeilen");
  lines_->setWordWrap(true);
  lines_->setSelectionMode(QAbstractItemView::NoSelection);  // lines to read, not to choose
  auto* form = new QFormLayout;
  form->addRow("&Tiefe:", depth_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(evaluation_);
  layout->addWidget(state_);
  layout->addWidget(lines_, 1);
  resize(360, 300);
  // While hidden, just the value changes; showEvent starts a search with it later.
  connect(depth_, &QSpinBox::valueChanged, this, [this] {
    if (isVisible()) Restart();
  });
}

void AnalysisWindow::Follow(const rules::ChessGame& game) {
  game_ = game;
  // The copy must not report to the observer of the game it was taken from.
  game_.SetObserver(nullptr);
  if (isVisible()) Restart();
}

void AnalysisWindow::SetDepth(int depth) { depth_->setValue(depth); }

QStringList AnalysisWindow::Lines() const {
  QStringList shown;
  for (int i = 0; i < lines_->count(); ++i) shown << lines_->item(i)->text();
  return shown;
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Restart();
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  // Stopped before OnHidden is called, so that Searching() is already false there.
  search_.Stop();
  QWidget::hideEvent(event);
  if (OnHidden) OnHidden();
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
  // Closing hides the window, so Escape also passes through hideEvent and stops the search.
  if (event->key() == Qt::Key_Escape)
    close();
  else
    QWidget::keyPressEvent(event);
}

void AnalysisWindow::Restart() {
  lines_->clear();
  evaluation_->clear();
  // With mate or stalemate there is nothing to search. The old search needs its own Stop here,
  // because Start, which would drop it, is not reached; otherwise its lines would go on filling
  // the cleared list.
  if (!game_.HasLegalMove()) {
    search_.Stop();
    state_->setText(QString::fromUtf8("Keine Züge mehr: die Partie ist zu Ende."));
    return;
  }
  const int depth = depth_->value();
  state_->setText(QString::fromUtf8("Rechnet bis Tiefe %1 …").arg(depth));
  search_.Start(
      game_, depth, [this](const AnalysisLine& line) { Show(line); },
      [this, depth] { state_->setText(QString("Fertig: Tiefe %1").arg(depth)); });
}

void AnalysisWindow::Show(const AnalysisLine& line) {
  evaluation_->setText(line.evaluation);
  state_->setText(QString("Tiefe %1 von %2").arg(line.depth).arg(depth_->value()));
  lines_->addItem(QString("Tiefe %1: %2  %3").arg(line.depth).arg(line.evaluation, line.variation));
}

}  // namespace kalvoran::app

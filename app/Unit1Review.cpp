// TForm1: "Partie auswerten" in the "Hi&lfen" menu. The engine evaluates every position of the
// record off the main thread; the plot of the evaluation and the marks in the move list stay
// until the game changes.
#include <QColor>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Unit1.h"
#include "app/settings/LockedControls.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingKeys.h"

namespace kalvoran::app {

namespace {
// Shared by the clipping of scores, the marks and the plot, so all three work to the same limits.
const ReviewLimits kLimits;
}  // namespace

void TForm1::BuildReviewItems(QMenu& menu) {
  const ProgramSettings settings;
  QAction* review = menu.addAction("&Partie auswerten");
  review->setObjectName("PartieAuswerten1");
  connect(review, &QAction::triggered, this, &TForm1::PartieAuswerten1Click);
  // A school may withhold the review, as it may the hint.
  if (!settings.Value(keys::kReviewAllowed, true).toBool()) ShowLocked(*review);
  reviewNotes_ = menu.addAction(QString::fromUtf8("Be&wertung in Partie übernehmen"));
  reviewNotes_->setObjectName("BewertungInPartie1");
  reviewNotes_->setCheckable(true);
  // Set before the connect below, so showing the stored choice neither saves it again nor rewrites
  // the kept game.
  reviewNotes_->setChecked(settings.Value(keys::kReviewNotes, false).toBool());
  if (settings.Locked(keys::kReviewNotes)) ShowLocked(*reviewNotes_);
  connect(reviewNotes_, &QAction::toggled, this, [this](bool checked) {
    ProgramSettings().SetValue(keys::kReviewNotes, checked);
    if (review_) KeepLastGame();  // the kept game follows at once
  });
}

void TForm1::PartieAuswerten1Click() {
  // Ends a running search and removes the old result before reviewed_ is replaced, as both refer
  // to the old record.
  DropReview();
  // The record is copied here: scores are matched to it by index, and later checks compare the
  // board's game with it.
  reviewed_ = ReviewedRecord::Of(ui_.ChessBrd1->Game());
  const int total = static_cast<int>(reviewed_.positions.size());
  reviewProgress_ = new QProgressDialog("Partie wird ausgewertet …", "Abbrechen", 0, total, this);
  reviewProgress_->setObjectName("ReviewProgress");
  reviewProgress_->setWindowTitle("Partie auswerten");
  reviewProgress_->setWindowModality(Qt::WindowModal);
  // Without this the dialog would wait to see whether the work takes long before it appears.
  reviewProgress_->setMinimumDuration(0);
  reviewProgress_->setAttribute(Qt::WA_DeleteOnClose);
  reviewProgress_->setValue(0);
  reviewProgress_->show();
  connect(reviewProgress_, &QProgressDialog::canceled, this, &TForm1::DropReview);
  // The search depth is at least 1, even if Level() gives 0.
  reviewSearch_.Start(
      reviewed_.positions, std::max(Level(), 1),
      [this](int done, int) {
        // The pointer is null once CloseReviewProgress has run.
        if (reviewProgress_) reviewProgress_->setValue(done);
      },
      [this](const std::vector<int>& scores) { ShowReview(scores); });
}

void TForm1::CloseReviewProgress() {
  if (!reviewProgress_) return;
  QProgressDialog* progress = reviewProgress_;
  // Cleared before close(), so code that runs during closing no longer finds the dialog. The
  // dialog deletes itself on close.
  reviewProgress_ = nullptr;
  // Closing a QProgressDialog emits canceled, which would call DropReview and throw away the
  // review about to be shown.
  progress->disconnect(this);  // closed here, it is not cancelled by the user
  progress->close();
}

void TForm1::ShowReview(const std::vector<int>& scores) {
  CloseReviewProgress();
  std::vector<int> whiteScores;
  // scores[i] belongs to reviewed_.positions[i], whose side to move is needed to turn the score to
  // White's view.
  for (std::size_t i = 0; i < scores.size(); ++i)
    whiteScores.push_back(WhiteView(scores[i], reviewed_.positions[i].whiteToMove, kLimits.clip));
  review_ = ReviewOf(reviewed_, std::move(whiteScores), kLimits);

  // Built at the first review and then reused: DropReview only hides it, and the main window owns
  // it.
  if (!reviewWindow_) {
    reviewWindow_ = new QWidget(this, Qt::Window);
    reviewWindow_->setObjectName("Bewertungsverlauf");
    reviewWindow_->setWindowTitle("Partie auswerten");
    auto* layout = new QVBoxLayout(reviewWindow_);
    auto* caption =
        new QLabel(QString::fromUtf8("Bewertung aus der Sicht von Weiß in Bauern. „?“: der Zug verliert mehr als einen "
                                     "Bauern, „??“: mehr als drei. Ein Klick auf einen Punkt zeigt die Stellung."),
                   reviewWindow_);
    caption->setWordWrap(true);
    reviewPlot_ = new EvaluationPlot(reviewWindow_);
    reviewPlot_->setObjectName("EvaluationPlot");
    reviewPlot_->SetChosen([this](int position) { GoToReviewedPosition(position); });
    layout->addWidget(caption);
    layout->addWidget(reviewPlot_, 1);
    // Beside the main window, where there is room.
    reviewWindow_->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  reviewPlot_->SetReview(*review_, kLimits.clip);
  // Comes after review_ is set, so the refreshed list can take the new marks.
  UpdateListBox();
  if (reviewNotes_->isChecked()) KeepLastGame();
  reviewWindow_->show();
  reviewWindow_->raise();
}

// The pointer holds only until DropReview or the next ShowReview replaces the result.
const GameReviewResult* TForm1::CurrentReview() const { return review_ ? &*review_ : nullptr; }

// Can be called at any time, also with no search, dialog or result. The list is rebuilt only if
// there was a result whose marks could be in it.
void TForm1::DropReview() {
  reviewSearch_.Cancel();
  CloseReviewProgress();
  const bool hadMarks = review_.has_value();
  review_.reset();
  if (reviewWindow_) reviewWindow_->hide();
  if (hadMarks) UpdateListBox();
}

void TForm1::ShowReviewMarks() {
  // A running search counts too, so that a change of the game stops it before it delivers scores
  // for the old record.
  if (!review_ && !reviewSearch_.Running()) return;
  if (!reviewed_.SameGame(ReviewedRecord::Of(ui_.ChessBrd1->Game()))) {
    DropReview();
    return;
  }
  if (!review_) return;
  // A game that Black began lists an empty line for White's first move.
  const int offset = reviewed_.start.whiteToMove ? 0 : 1;
  // marks[i] belongs to move i + 1 of the record. If Black began, marks[0] goes to row 1, because
  // row 0 is the empty line.
  for (std::size_t i = 0; i < review_->marks.size(); ++i) {
    QListWidgetItem* item = ui_.ListBox1->item(static_cast<int>(i) + offset);
    if (!item) break;
    // whiteScores[0] is the starting position, so the score after the move of marks[0] is
    // whiteScores[1].
    const QString evaluation = "Bewertung danach: " + PawnsText(review_->whiteScores[i + 1]);
    item->setToolTip(evaluation);
    const MoveMark mark = review_->marks[i];
    if (mark == MoveMark::None) continue;
    // Added to the text already there, so this needs freshly filled rows: a second pass over the
    // same ones would add the mark twice.
    item->setText(item->text() + "  " + MarkText(mark));
    item->setForeground(QColor(160, 0, 0));
    item->setData(Qt::AccessibleTextRole, item->data(Qt::AccessibleTextRole).toString() +
                                              (mark == MoveMark::Blunder ? ", grober Fehler" : ", Fehler"));
  }
}

// The number counts the moves played before the position; 0 is the start, which has no row of its
// own. For 3, the row is 2 if White began and 3 if Black began.
void TForm1::GoToReviewedPosition(int moves) {
  TChessBrd& board = *ui_.ChessBrd1;
  if (moves == 0) {
    board.GoToMove(1, reviewed_.start.whiteToMove);
    ui_.ListBox1->clearSelection();
    return;
  }
  const int line = moves - 1 + (reviewed_.start.whiteToMove ? 0 : 1);
  // The flag is up only while the row is selected from code; the board is moved by the direct call
  // of ListBox1Click afterwards.
  refreshingList_ = true;
  ui_.ListBox1->setCurrentRow(line);
  refreshingList_ = false;
  ListBox1Click(line);
}

std::vector<notation::MoveNote> TForm1::ReviewNotesForPgn() const {
  // The record is compared again here, so notes never go out with a different game, even if the
  // old review has not been dropped yet. The null check covers calls made before the menu is
  // built.
  if (!review_ || !reviewNotes_ || !reviewNotes_->isChecked() ||
      !reviewed_.SameGame(ReviewedRecord::Of(ui_.ChessBrd1->Game())))
    return {};
  return ReviewNotes(*review_);
}

}  // namespace kalvoran::app

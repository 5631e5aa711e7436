/*
 * Asks the user for a file name or for one game out of a list, and hands back the answer or an
 * empty value on cancel. Each question first looks at its hook: if one is set, its answer is
 * returned as it is and no dialog is built. Otherwise a modal dialog runs, and the call returns
 * once it is closed.
 */
#include "app/GameDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogButtons.h"

namespace kalvoran::app {

namespace {
// Rows that keep the marks above capitals ("Ü") inside them: in some fonts they reach above the
// line's ascent, and the text is centred in its row, so the row grows by that much at both ends.
class WholeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics& metrics = option.fontMetrics;
    // Tops are negative above the baseline. With a top of -14 and an ascent of 12 the overshoot is
    // 2, so the row needs the font height plus 2 * (2 + 1) = 6 pixels. A font whose marks stay
    // within the ascent gives 0, not a negative value.
    const int overshoot = std::max(0, -metrics.tightBoundingRect(QString::fromUtf8("ÄÖÜ")).top() - metrics.ascent());
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), metrics.height() + 2 * (overshoot + kRowPadding)));
    return size;
  }

 private:
  static constexpr int kRowPadding = 1;
};

// The hook lives in a function so that it is constructed at first use. It starts empty, which
// means the real dialog.
FileQuestionHook& FileHook() {
  static FileQuestionHook hook;
  return hook;
}
GameQuestionHook& GameHook() {
  static GameQuestionHook hook;
  return hook;
}
}  // namespace

// Passing an empty function brings the real dialog back.
void SetFileQuestionHook(FileQuestionHook hook) { FileHook() = std::move(hook); }
void SetGameQuestionHook(GameQuestionHook hook) { GameHook() = std::move(hook); }

QString AskFileName(QWidget* parent, FileQuestion question) {
  if (FileHook()) return FileHook()(question);
  if (question == FileQuestion::Open) return QFileDialog::getOpenFileName(parent, "Partie öffnen", {}, kPgnFilter);
  // A name typed without ".pgn" gets it before the dialog asks about overwriting.
  QFileDialog dialog(parent, "Partie speichern unter", {}, kPgnFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("pgn");
  // Cancelling and an empty selection both end as an empty string, the same answer the open dialog
  // gives.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::optional<int> AskWhichGame(QWidget* parent, const std::vector<GameListRow>& rows) {
  if (GameHook()) return GameHook()(rows);
  QDialog dialog(parent);
  dialog.setWindowTitle("Partie wählen");
  auto* list = new QTreeWidget(&dialog);
  list->setRootIsDecorated(false);
  // The view does not take ownership of a delegate, so the list is made its parent and deletes it.
  list->setItemDelegate(new WholeLineDelegate(list));
  list->setHeaderLabels({"Weiß", "Schwarz", "Datum", "Ergebnis"});
  // Items are appended in the order of the rows and the list is not sorted, so an item's position
  // is also its index in rows.
  for (const GameListRow& row : rows) new QTreeWidgetItem(list, {row.white, row.black, row.date, row.result});
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Preselects the first game, so that OK works at once. With no rows this is a null item, and
  // accepting then still gives nullopt.
  list->setCurrentItem(list->topLevelItem(0));
  QDialogButtonBox* buttons = OkCancelButtons(dialog, QString::fromUtf8("Öffnen"));
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(520, 360);
  if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
  return list->indexOfTopLevelItem(list->currentItem());
}

}  // namespace kalvoran::app

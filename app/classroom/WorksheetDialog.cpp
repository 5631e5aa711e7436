/*
 * Collects what a worksheet print needs: the PGN file, which position of each game, solutions,
 * title and output. The widgets themselves hold the state; Order reads them out when asked, and
 * nothing is printed or loaded here. Changes to the two file names or to the output choice run
 * UpdateOk, which decides whether "OK" is enabled. AskWorksheet shows the dialog, or gives it to
 * the hook, and relies on that same button state before it returns an order.
 */
#include "app/classroom/WorksheetDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogButtons.h"

namespace kalvoran::app {

namespace {
// Empty until SetWorksheetDialogHook fills it; setting an empty function brings the modal loop
// back.
WorksheetDialogHook& Hook() {
  static WorksheetDialogHook hook;
  return hook;
}

// A line for a file name with its "Durchsuchen…" button beside it.
QHBoxLayout* FileRow(QLineEdit* line, QPushButton* browse) {
  // Made without a parent; the layout it is added to becomes its owner.
  auto* row = new QHBoxLayout;
  // Stretch 1 gives the spare width to the line, while the button keeps its own size.
  row->addWidget(line, 1);
  row->addWidget(browse);
  return row;
}
}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Arbeitsblatt drucken");
  auto* form = new QFormLayout(this);

  pgnLine_ = new QLineEdit(this);
  auto* pgnBrowse = new QPushButton(QString::fromUtf8("Durch&suchen…"), this);
  auto* pgnLabel = new QLabel("&Partien (PGN):", this);
  // Set by hand because the field of this row is a layout: QFormLayout links a label's shortcut to
  // its field by itself only for a widget, as in the title row.
  pgnLabel->setBuddy(pgnLine_);
  form->addRow(pgnLabel, FileRow(pgnLine_, pgnBrowse));

  startButton_ = new QRadioButton("zu &Beginn jeder Partie", this);
  endButton_ = new QRadioButton("nach dem &letzten Zug", this);
  auto* positions = new QVBoxLayout;
  positions->addWidget(startButton_);
  positions->addWidget(endButton_);
  form->addRow("Stellungen:", positions);

  solutionsBox_ = new QCheckBox(QString::fromUtf8("Lösungsseite mit den &Zügen"), this);
  form->addRow(solutionsBox_);
  // Takes the default title from WorksheetOptions, so it is written down in one place.
  titleLine_ = new QLineEdit(WorksheetOptions{}.title, this);
  form->addRow("&Titel:", titleLine_);

  printerButton_ = new QRadioButton("&Drucker", this);
  pdfButton_ = new QRadioButton("PD&F-Datei:", this);
  pdfLine_ = new QLineEdit(this);
  auto* pdfBrowse = new QPushButton(QString::fromUtf8("Durchsuc&hen…"), this);
  auto* pdfRow = FileRow(pdfLine_, pdfBrowse);
  // Puts the choice in front, so the row reads: PDF button, file name, browse button.
  pdfRow->insertWidget(0, pdfButton_);
  auto* output = new QVBoxLayout;
  output->addWidget(printerButton_);
  output->addLayout(pdfRow);
  form->addRow("Ausgabe:", output);
  // The two pairs of choices are groups of their own, not one group of the whole dialog.
  auto* positionGroup = new QButtonGroup(this);
  positionGroup->addButton(startButton_);
  positionGroup->addButton(endButton_);
  auto* outputGroup = new QButtonGroup(this);
  outputGroup->addButton(printerButton_);
  outputGroup->addButton(pdfButton_);
  startButton_->setChecked(true);
  printerButton_->setChecked(true);

  QDialogButtonBox* buttons = OkCancelButtons(*this, "OK");
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  form->addRow(buttons);

  connect(pgnBrowse, &QPushButton::clicked, this, &WorksheetDialog::ChoosePgnFile);
  connect(pdfBrowse, &QPushButton::clicked, this, &WorksheetDialog::ChoosePdfFile);
  connect(pgnLine_, &QLineEdit::textChanged, this, &WorksheetDialog::UpdateOk);
  connect(pdfLine_, &QLineEdit::textChanged, this, &WorksheetDialog::UpdateOk);
  // The printer button needs no connection, because choosing it unchecks the PDF button in their
  // group.
  connect(pdfButton_, &QRadioButton::toggled, this, &WorksheetDialog::UpdateOk);
  // The default choices were made before the signals were connected, so the first state is worked
  // out here.
  UpdateOk();
}

WorksheetOrder WorksheetDialog::Order() const {
  WorksheetOrder order;
  order.pgnPath = pgnLine_->text().trimmed();
  order.positions = endButton_->isChecked() ? WorksheetPositions::End : WorksheetPositions::Start;
  order.options.solutions = solutionsBox_->isChecked();
  order.options.title = titleLine_->text().trimmed();
  // A file name left over from an earlier PDF choice is ignored when the printer is chosen,
  // because an empty pdfPath is what means "printer".
  if (pdfButton_->isChecked()) order.pdfPath = pdfLine_->text().trimmed();
  return order;
}

void WorksheetDialog::ChoosePgnFile() {
  const QString path = QFileDialog::getOpenFileName(this, "Partien (PGN)", pgnLine_->text(), "PGN-Dateien (*.pgn)");
  if (!path.isEmpty()) pgnLine_->setText(path);
}

void WorksheetDialog::ChoosePdfFile() {
  QString path = QFileDialog::getSaveFileName(this, "Arbeitsblatt als PDF", pdfLine_->text(), "PDF-Dateien (*.pdf)");
  if (path.isEmpty()) return;
  // "blatt" becomes "blatt.pdf", while "Blatt.PDF" stays as it is.
  if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
  pdfLine_->setText(path);
  // Picking a file also selects PDF output, since this button can be pressed while the printer is
  // chosen. Cancelling returned earlier and changes nothing.
  pdfButton_->setChecked(true);
}

void WorksheetDialog::UpdateOk() {
  pdfLine_->setEnabled(pdfButton_->isChecked());
  // Names are trimmed as in Order, so one made only of spaces counts as missing.
  okButton_->setEnabled(!pgnLine_->text().trimmed().isEmpty() &&
                        (!pdfButton_->isChecked() || !pdfLine_->text().trimmed().isEmpty()));
}

void SetWorksheetDialogHook(WorksheetDialogHook hook) { Hook() = std::move(hook); }

std::optional<WorksheetOrder> AskWorksheet(QWidget* parent) {
  WorksheetDialog dialog(parent);
  if (Hook())
    Hook()(dialog);
  else
    dialog.exec();
  // A hook can accept an incomplete dialog; the disabled "OK" button then turns the answer into no
  // order.
  if (dialog.result() != QDialog::Accepted || !dialog.OkButton()->isEnabled()) return std::nullopt;
  return dialog.Order();
}

}  // namespace kalvoran::app

#pragma once
// "Arbeitsblatt drucken": the PGN file whose games give the positions, which position of each
// game, a page of solutions or not, the title, and where the sheet goes (a printer picked in the
// print dialog, or a PDF file). "OK" waits for a PGN file, and for a PDF file when that is the
// output.

#include <QDialog>
#include <functional>
#include <optional>

#include "app/classroom/WorksheetLayout.h"
#include "app/classroom/WorksheetSource.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvoran::app {

struct WorksheetOrder {
  QString pgnPath;
  WorksheetPositions positions = WorksheetPositions::Start;
  WorksheetOptions options;
  QString pdfPath;  // empty: to a printer, through the print dialog
};

class WorksheetDialog : public QDialog {
 public:
  explicit WorksheetDialog(QWidget* parent = nullptr);

  WorksheetOrder Order() const;

  // The parts, for tests.
  QLineEdit* PgnLine() const { return pgnLine_; }
  QRadioButton* StartButton() const { return startButton_; }
  QRadioButton* EndButton() const { return endButton_; }
  QCheckBox* SolutionsBox() const { return solutionsBox_; }
  QLineEdit* TitleLine() const { return titleLine_; }
  QRadioButton* PrinterButton() const { return printerButton_; }
  QRadioButton* PdfButton() const { return pdfButton_; }
  QLineEdit* PdfLine() const { return pdfLine_; }
  QPushButton* OkButton() const { return okButton_; }

 private:
  void ChoosePgnFile();
  void ChoosePdfFile();
  void UpdateOk();

  QLineEdit* pgnLine_ = nullptr;
  QRadioButton* startButton_ = nullptr;
  QRadioButton* endButton_ = nullptr;
  QCheckBox* solutionsBox_ = nullptr;
  QLineEdit* titleLine_ = nullptr;
  QRadioButton* printerButton_ = nullptr;
  QRadioButton* pdfButton_ = nullptr;
  QLineEdit* pdfLine_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

// What "Arbeitsblatt drucken" runs instead of the modal loop while set: tests fill the dialog
// in and answer with accept() or reject().
using WorksheetDialogHook = std::function<void(WorksheetDialog& dialog)>;
void SetWorksheetDialogHook(WorksheetDialogHook hook);
// Runs the dialog (or the hook); the order when the user pressed "OK".
std::optional<WorksheetOrder> AskWorksheet(QWidget* parent);

}  // namespace kalvoran::app

/*
 * Asks for size and caption in one dialog and for the file in a second, and returns the answers
 * together. Cancelling either gives nullopt, so a caller never gets half an answer. A hook, when
 * set, replaces both dialogs.
 */
#include "app/classroom/DiagramExport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "app/DialogButtons.h"

namespace kalvoran::app {

namespace {
DiagramExportHook& Hook() {
  static DiagramExportHook hook;
  return hook;
}
}  // namespace

// An empty hook brings the dialogs back.
void SetDiagramExportHook(DiagramExportHook hook) { Hook() = std::move(hook); }

std::optional<DiagramExport> AskDiagramExport(QWidget* parent) {
  if (Hook()) return Hook()();
  QDialog dialog(parent);
  dialog.setWindowTitle("Diagramm exportieren");
  auto* form = new QFormLayout(&dialog);
  auto* size = new QSpinBox(&dialog);
  size->setRange(64, 4096);
  // Taken from a default request, so the dialog starts with the size DiagramRequest itself has.
  size->setValue(DiagramRequest{}.size);
  size->setSuffix(" Pixel");
  form->addRow(QString::fromUtf8("Größe:"), size);
  auto* caption = new QCheckBox(QString::fromUtf8("Darunter „Weiß am Zug“ oder „Schwarz am Zug“"), &dialog);
  form->addRow(caption);
  form->addRow(OkCancelButtons(dialog, "OK"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QString filter;
  QString path = QFileDialog::getSaveFileName(parent, "Diagramm exportieren", QString(),
                                              "PNG-Bild (*.png);;SVG-Grafik (*.svg)", &filter);
  if (path.isEmpty()) return std::nullopt;
  // WriteDiagram goes by the suffix, so a name without one gets that of the chosen filter:
  // "stellung" becomes "stellung.svg" under the SVG filter.
  if (!path.endsWith(".png", Qt::CaseInsensitive) && !path.endsWith(".svg", Qt::CaseInsensitive))
    path += filter.contains("svg") ? ".svg" : ".png";
  return DiagramExport{path, {size->value(), caption->isChecked()}};
}

}  // namespace kalvoran::app

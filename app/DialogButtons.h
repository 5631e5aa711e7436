#pragma once
// The "OK"/"Abbrechen" row of the program's dialogs, wired to accept and reject.

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace kalvoran::app {

// okText names the accepting button; empty keeps the toolkit's own caption.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& okText);

}  // namespace kalvoran::app

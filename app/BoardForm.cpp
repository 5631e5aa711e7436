/*
 * Loads the board's stored properties from an embedded resource; if it cannot be opened, the board
 * stays untouched.
 */
#include "app/BoardForm.h"

#include <QFile>

#include "board/ChessBrd.h"

namespace kalvoran::app {

void ApplyStoredBoardForm(TChessBrd& board) {
  QFile stored(":/app/ChessBrd1.form");
  if (!stored.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  board.ReadStoredForm(QString::fromUtf8(stored.readAll()));
}

}  // namespace kalvoran::app

#pragma once
// The status line while a move is typed on the board: the text typed so far, then why a typed
// move was not played. What the line said before comes back when the typing is given up.

#include <QString>

class QLabel;
class TChessBrd;

namespace kalvoran::app {

class TypedMoveStatus {
 public:
  // Takes the board's typed-move events; the status line and this object outlive the board's
  // use of them (both belong to the window that owns the board).
  void Attach(TChessBrd& board, QLabel& statusLine);

 private:
  void Show(const QString& text);

  QLabel* line_ = nullptr;
  QString before_;
  bool typing_ = false;
};

}  // namespace kalvoran::app

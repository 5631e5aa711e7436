#include "app/TypedMoveStatus.h"

#include <QLabel>

#include "board/ChessBrd.h"

namespace kalvoran::app {

void TypedMoveStatus::Attach(TChessBrd& board, QLabel& statusLine) {
  line_ = &statusLine;
  board.OnTypedText = [this](QObject*, const QString& text) {
    if (!typing_) before_ = line_->text();
    typing_ = !text.isEmpty();
    // A move played then sets the line as any move does.
    Show(typing_ ? text : before_);
  };
  board.OnTypedMoveRefused = [this](QObject*, const QString& reason) { Show(reason); };
}

void TypedMoveStatus::Show(const QString& text) {
  line_->setText(text);
  line_->adjustSize();
}

}  // namespace kalvoran::app

/*
 * Edits a position held as a string of 64 letters. Mouse and keyboard edits go through Change,
 * which stores the new string, redraws and calls OnChanged; SetPlacement stores and redraws
 * without that call, so an owner can set the board without hearing its own change back. A mouse
 * edit is decided on release, from the square remembered at the press. The keyboard works on a
 * focus square of its own.
 */
#include "app/classroom/SetupBoard.h"

#include <QKeyEvent>

namespace kalvoran::app {

namespace {
using kalvoran::rules::Square;

std::size_t IndexOf(Square square) { return kalvoran::rules::PlacementIndex(square); }
}  // namespace

SetupBoard::SetupBoard(const kalvoran::view::BoardLook& look, QWidget* parent) : GraphicControl(parent), look_(look) {
  setFocusPolicy(Qt::StrongFocus);
  const int side = 8 * look_.SizeOfSquare + 2 * look_.SizeOfBorder;
  SetWidth(side);
  SetHeight(side);
  setFixedSize(side, side);
  view_.LoadBuiltInPieceSet();
  view_.BuildPieceImages();
}

// Looks the capital up in the first table and takes the letter at the same place in the second,
// then restores the case: 's' finds 'S', which stands for 'N', and gives 'n'. The two tables must
// keep the same length and order.
char SetupBoard::PieceOfKey(QChar key) {
  // German letters first: B is the pawn (Bauer); the bishop is L (Läufer) in both.
  static constexpr char kKeys[] = "KDTLSBQRNP";
  static constexpr char kPieces[] = "KQRBNPQRNP";
  const char upper = key.toUpper().toLatin1();
  for (int i = 0; kKeys[i] != '\0'; ++i)
    if (kKeys[i] == upper) return key.isLower() ? static_cast<char>(kPieces[i] - 'A' + 'a') : kPieces[i];
  return '\0';
}

void SetupBoard::SetPlacement(const std::string& placement) {
  // Any other length is ignored, since the rest of the class indexes the string without checking.
  if (placement.size() != 64 || placement == placement_) return;
  placement_ = placement;
  update();
}

void SetupBoard::Change(const std::string& placement) {
  if (placement == placement_) return;
  placement_ = placement;
  update();
  if (OnChanged) OnChanged();
}

void SetupBoard::Put(Square square, char letter) {
  if (!kalvoran::rules::IsOnBoard(square)) return;
  std::string next = placement_;
  next[IndexOf(square)] = letter;
  Change(next);
}

void SetupBoard::Paint() { view_.DrawBoard(placement_); }

// Another button clears the remembered square, so a left release after it does nothing.
void SetupBoard::MouseDown(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) {
  GraphicControl::MouseDown(button, shift, x, y);
  pressed_ = button == kalvoran::platform::MouseButton::Left ? view_.SquareAtPoint(x, y) : Square::None;
}

void SetupBoard::MouseUp(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) {
  GraphicControl::MouseUp(button, shift, x, y);
  const Square from = pressed_;
  // Cleared before any return, so that one press serves one release at most.
  pressed_ = Square::None;
  if (button != kalvoran::platform::MouseButton::Left || from == Square::None) return;
  const Square to = view_.SquareAtPoint(x, y);
  if (to == from) {
    Put(from, chosen_);
    return;
  }
  const char piece = placement_[IndexOf(from)];
  if (piece == ' ') return;
  // Dragged: to another square, or off the board, which takes the piece away.
  std::string next = placement_;
  // The piece leaves its square and lands within one Change, so OnChanged runs once for a move; a
  // piece on the target is replaced.
  next[IndexOf(from)] = ' ';
  if (to != Square::None) next[IndexOf(to)] = piece;
  Change(next);
}

// Needs a focus square on the board, which keyPressEvent sees to. Turned, h1 is at column 0, row
// 0; Right makes it column 1, which turns back into g1. At an edge the focus stays where it is.
void SetupBoard::MoveFocus(int key) {
  // Rows and columns as the screen shows them.
  int column = kalvoran::rules::FileOfSquare(focus_) - 1;
  int row = 8 - kalvoran::rules::RankOfSquare(focus_);
  if (look_.WhiteOnTop) {
    column = 7 - column;
    row = 7 - row;
  }
  switch (key) {
    case Qt::Key_Left: column = std::max(column - 1, 0); break;
    case Qt::Key_Right: column = std::min(column + 1, 7); break;
    case Qt::Key_Up: row = std::max(row - 1, 0); break;
    case Qt::Key_Down: row = std::min(row + 1, 7); break;
    default: return;
  }
  if (look_.WhiteOnTop) {
    column = 7 - column;
    row = 7 - row;
  }
  focus_ = kalvoran::rules::SquareAt(column + 1, 8 - row);
  ShowMarks(true);
}

void SetupBoard::keyPressEvent(QKeyEvent* event) {
  // A key may come before any focus square is set, and both moving and putting need one.
  if (focus_ == Square::None) focus_ = FirstFocus();
  const int key = event->key();
  if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
    MoveFocus(key);
    return;
  }
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    Put(focus_, ' ');
    return;
  }
  if (key == Qt::Key_Space) {
    Put(focus_, chosen_);
    return;
  }
  const QString text = event->text();
  // Shift is let through because it makes the capitals, White's pieces; with Ctrl or Alt a letter
  // is left to the base class.
  if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (const char piece = PieceOfKey(text[0]); piece != '\0') {
      Put(focus_, piece);
      return;
    }
  }
  GraphicControl::keyPressEvent(event);
}

void SetupBoard::focusInEvent(QFocusEvent* event) {
  GraphicControl::focusInEvent(event);
  if (focus_ == Square::None) focus_ = FirstFocus();
  ShowMarks(true);
}

// Hides the frame but keeps the square, so the focus returns to where it was.
void SetupBoard::focusOutEvent(QFocusEvent* event) {
  GraphicControl::focusOutEvent(event);
  ShowMarks(false);
}

Square SetupBoard::FirstFocus() const { return look_.WhiteOnTop ? Square::H1 : Square::A8; }

void SetupBoard::ShowMarks(bool shown) {
  view_.SetMarks({shown ? focus_ : Square::None, Square::None});
  update();
}

}  // namespace kalvoran::app

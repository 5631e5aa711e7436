// TChessBrd: playing with the keyboard. A focus frame on one square, moved with the arrow and
// page keys as the screen shows the board; Enter or Space picks a piece up and puts it down on
// its target, which plays the move exactly as a drop does; or a move typed as text.
#include <QKeyEvent>
#include <QMetaObject>
#include <algorithm>

#include "board/ChessBrd.h"
#include "board/notation/MoveText.h"
#include "board/view/ScreenOrder.h"

namespace {
using kalvoran::rules::Square;

// A typed move is never longer; further keys are not taken.
constexpr int kMaxTypedLength = 12;

using kalvoran::view::CellOfSquare;
using kalvoran::view::ScreenCell;
using kalvoran::view::SquareOfCell;

bool IsMoveKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}
}  // namespace

void TChessBrd::keyPressEvent(QKeyEvent* event) {
  // A mouse drag owns the board until it ends; a keyboard move being played halts the engine,
  // which handles messages meanwhile, and must not be entered again.
  const bool busy = Dragging() || playingKeyboardMove_;
  if (!frameShown_) {
    frameShown_ = true;
    UpdateMarks();
  }
  if (!busy && HandleMoveKey(event->key())) return;
  const QString text = event->text();
  const bool typing = text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
                      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!busy && typing && typedText_.size() < kMaxTypedLength) {
    SetTypedText(typedText_ + text);
    return;
  }
  kalvoran::platform::GraphicControl::keyPressEvent(event);  // not the board's: on to the window
}

bool TChessBrd::HandleMoveKey(int key) {
  if (IsMoveKey(key)) {
    MoveKeyboardSquare(key);
    return true;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (typedText_.isEmpty())
        KeyboardSelect();
      else
        PlayTypedMove();
      return true;
    case Qt::Key_Space:
      // Inside a typed move a blank means nothing.
      if (typedText_.isEmpty()) KeyboardSelect();
      return true;
    case Qt::Key_Backspace:
      if (typedText_.isEmpty())
        PutBackKeyboardPiece();
      else
        SetTypedText(typedText_.chopped(1));
      return true;
    case Qt::Key_Escape:
      // Only a piece held makes Escape the board's; otherwise it closes the window.
      if (!KeyboardPieceHeld()) return false;
      PutBackKeyboardPiece();
      return true;
    default: return false;
  }
}

void TChessBrd::MoveKeyboardSquare(int key) {
  const bool turned = WhiteOnTop();
  ScreenCell cell = CellOfSquare(keyboardSquare_, turned);
  switch (key) {
    case Qt::Key_Left: cell.column = std::max(cell.column - 1, 0); break;
    case Qt::Key_Right: cell.column = std::min(cell.column + 1, 7); break;
    case Qt::Key_Up: cell.row = std::max(cell.row - 1, 0); break;
    case Qt::Key_Down: cell.row = std::min(cell.row + 1, 7); break;
    case Qt::Key_Home: cell.column = 0; break;
    case Qt::Key_End: cell.column = 7; break;
    case Qt::Key_PageUp: cell.row = 0; break;
    case Qt::Key_PageDown: cell.row = 7; break;
    default: return;
  }
  keyboardSquare_ = SquareOfCell(cell, turned);
  UpdateMarks();
  TellFocusedCell();
}

void TChessBrd::KeyboardSelect() {
  const Square square = keyboardSquare_;
  if (liftedSquare_ == Square::None) {
    // Only a piece of the side to move is picked up; anything else has no move to make.
    if (game_.PieceAt(square) != ' ' && game_.PieceColorAt(square) == (WhiteToMove() ? 1 : 0)) {
      liftedSquare_ = square;
      UpdateMarks();
    }
    return;
  }
  if (square == liftedSquare_)
    PutBackKeyboardPiece();
  else
    PlayKeyboardMove(liftedSquare_, square, '\0');
}

void TChessBrd::PlayTypedMove() {
  const QString text = typedText_;
  SetTypedText({});
  const kalvoran::notation::TypedMove typed = kalvoran::notation::ReadTypedMove(game_, text.toStdString());
  QString refusal = QString::fromStdString(typed.reason);
  if (typed.found && Thinking())
    refusal = QString::fromUtf8("Zug „%1“: der Computer rechnet noch.").arg(text.trimmed());
  if (!refusal.isEmpty()) {
    if (OnTypedMoveRefused) OnTypedMoveRefused(this, refusal);
    return;
  }
  PlayKeyboardMove(typed.move.from, typed.move.to, typed.move.promotion);
}

bool TChessBrd::PlayKeyboardMove(Square from, Square to, char promotion) {
  // The rule of a drop: a legal move, and never while the engine thinks.
  if (Thinking() || !IsLegalMove(from, to)) {
    if (OnIllegalMove) OnIllegalMove(this, from);
    return false;
  }
  liftedSquare_ = Square::None;
  UpdateMarks();
  // The squares of a drop, so that the move is drawn at once, without a slide.
  dragFromSquare_ = from;
  dropSquare_ = to;
  const char choice = game_.PromotionPiece();
  if (promotion != '\0') game_.SetPromotionPiece(promotion);
  playingKeyboardMove_ = true;
  const bool played = PlayHumanMove(from, to);
  playingKeyboardMove_ = false;
  // A move that names its piece leaves the choice for later promotions as it was.
  if (promotion != '\0') game_.SetPromotionPiece(choice);
  return played;
}

void TChessBrd::SetTypedText(const QString& text) {
  if (text == typedText_) return;
  typedText_ = text;
  if (OnTypedText) OnTypedText(this, typedText_);
}

void TChessBrd::PutBackKeyboardPiece() {
  if (liftedSquare_ == Square::None) return;
  liftedSquare_ = Square::None;
  UpdateMarks();
}

namespace {
// The focus comes back with the window, or goes with it or to a popup, without a step of the user.
bool FollowsTheWindow(const QFocusEvent& event) {
  return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}
}  // namespace

void TChessBrd::focusInEvent(QFocusEvent* event) {
  // Not the base's: it would repaint the whole board for nothing.
  if (keyboardSquare_ == Square::None) keyboardSquare_ = SquareOfCell({0, 7}, WhiteOnTop());
  // The focus that a window hands its only control by itself shows no frame until a key is
  // pressed: a board played with the mouse looks as it always did.
  if (!FollowsTheWindow(*event)) frameShown_ = true;
  UpdateMarks();
  // After the window has told of the board's focus: the focused cell within it.
  QMetaObject::invokeMethod(
      this, [this] { TellFocusedCell(); }, Qt::QueuedConnection);
}

void TChessBrd::focusOutEvent(QFocusEvent* event) {
  SetTypedText({});
  liftedSquare_ = Square::None;
  if (!FollowsTheWindow(*event)) frameShown_ = false;
  UpdateMarks();
}

void TChessBrd::UpdateMarks() {
  kalvoran::view::SquareMarks wanted{hasFocus() && frameShown_ ? keyboardSquare_ : Square::None, liftedSquare_};
  wanted.lastMove = lastMoveMarks_;
  wanted.threatened = threatMarks_;
  wanted.hint = kalvoran::view::SquareBit(hintFrom_) | kalvoran::view::SquareBit(hintTo_);
  const Square held = HeldSquare();
  if (showTargets_ && held != Square::None)
    for (const kalvoran::rules::Move& move : game_.LegalMoves()) {
      if (move.from != held) continue;
      if (game_.PieceAt(move.to) == ' ')
        wanted.targets |= kalvoran::view::SquareBit(move.to);
      else
        wanted.captures |= kalvoran::view::SquareBit(move.to);
    }
  const kalvoran::view::SquareMarks shown = view_.Marks();
  if (wanted == shown) return;
  view_.SetMarks(wanted);
  TellMarks(shown, wanted);
  // Before the first paint, or while a stored form is read, the next full paint draws them.
  if (!firstPaintDone_ || IsLoading()) return;
  DrawScope scope(*this);
  for (int n = 1; n <= 64; ++n) {
    const Square square = kalvoran::rules::SquareFromIndex(n);
    const bool frameOrTint =
        square == shown.focus || square == shown.lifted || square == wanted.focus || square == wanted.lifted;
    if ((frameOrTint && (shown.focus != wanted.focus || shown.lifted != wanted.lifted)) ||
        !shown.SameAidsOn(wanted, square))
      RedrawSquare(square);
  }
  DrawGridLines();
}

void TChessBrd::RedrawSquare(Square square) {
  if (!kalvoran::rules::IsOnBoard(square)) return;
  RepaintSquare(square);
  // A dragged piece travels as the floating image, not on its square.
  if (square == dragFromSquare_ && PieceImages().Dragging()) return;
  const char letter = game_.PieceAt(square);
  if (letter != ' ') DrawPiece(square, letter);
}

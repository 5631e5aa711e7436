/*
 * Turns presses into marks and text: a press shows the stored move in more detail, or starts a
 * search whose callback stores the move and shows it. Both paths share the step counter, so a
 * press during the search counts too, and the answer may name the target at once. A stored move is
 * shown without another look at the game, so Drop must run whenever the position changes.
 */
#include "app/aids/Hint.h"

#include <algorithm>
#include <cctype>

namespace kalvoran::app {

namespace {
QString PieceName(char piece) {
  switch (std::tolower(static_cast<unsigned char>(piece))) {
    case 'n': return "Springer";
    case 'b': return QString::fromUtf8("Läufer");
    case 'r': return "Turm";
    case 'q': return "Dame";
    case 'k': return QString::fromUtf8("König");
    default: return "Bauer";
  }
}

QString Name(rules::Square square) { return QString::fromStdString(rules::SquareName(square)); }
}  // namespace

QString HintText(char piece, rules::Square from, rules::Square to) {
  QString text = "Tipp: " + PieceName(piece) + " " + Name(from);
  if (to != rules::Square::None) text += " nach " + Name(to);
  return text;
}

void Hint::Press(const rules::ChessGame& game, int depth) {
  step_ = std::min(step_ + 1, 2);
  if (move_.from != rules::Square::None) {
    ShowStep();
    return;
  }
  if (search_.Running()) return;  // the answer shows as many steps as were asked for
  search_.Start(game, std::max(depth, 1), [this, game](const rules::Move& move) {
    // A position without a legal move gets no hint.
    if (!game.IsLegalMove(move.from, move.to)) {
      step_ = 0;
      return;
    }
    move_ = move;
    // Read from the callback's own copy of the game, which is the position the engine searched.
    piece_ = game.PieceAt(move.from);
    ShowStep();
  });
}

void Hint::Drop() {
  search_.Cancel();
  move_ = {};
  step_ = 0;
}

void Hint::ShowStep() {
  const rules::Square to = step_ >= 2 ? move_.to : rules::Square::None;
  if (show_) show_(move_.from, to, HintText(piece_, move_.from, to));
}

}  // namespace kalvoran::app

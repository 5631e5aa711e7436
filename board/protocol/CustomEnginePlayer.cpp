/*
 * Lets a handler choose two squares and answers with them at once; only a refused move, not a
 * dropped one, reaches the failure handler.
 */
#include "board/protocol/CustomEnginePlayer.h"

namespace kalvoran::protocol {

void CustomEnginePlayer::Ask(const rules::ChessGame&, Answer answer) {
  if (!CanAnswer()) return;
  asking_ = true;
  rules::Square from = rules::Square::None, to = rules::Square::None;
  calculate_(from, to);
  if (answer({from, to}) == AnswerOutcome::Refused && failed_) failed_(from, to);
  asking_ = false;
}

}  // namespace kalvoran::protocol

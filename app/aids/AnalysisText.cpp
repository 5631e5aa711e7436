/*
 * Puts the engine's result into words: the score, given for the side to move, is turned to White's
 * view, and the moves are replayed on a copy of the game, since each can be named only in the
 * position it is played from.
 */
#include "app/aids/AnalysisText.h"

#include <cstdlib>

#include "board/notation/MoveText.h"
#include "board/protocol/EngineSquares.h"

namespace kalvoran::app {

namespace {
rules::Move RulesMove(engine::EngineMove move) {
  static constexpr char kLetters[] = "pnbrqk";
  rules::Move result{protocol::SquareOfEngine(engine::MoveFrom(move)), protocol::SquareOfEngine(engine::MoveTo(move))};
  // The kind is used as an index only when the flag is set; other moves keep the default
  // promotion.
  if ((engine::MoveFlags(move) & engine::MovePromotion) != 0)
    result.promotion = kLetters[engine::MovePromotionKind(move)];
  return result;
}
}  // namespace

QString EvaluationText(std::int32_t score, bool whiteToMove) {
  // The nearer the score is to ScoreBound, the sooner the mate. Distance 5 with a positive score
  // is (5 + 1) / 2 = 3 moves: "#3" with White to move, "#-3" with Black.
  const std::int32_t distance = engine::ScoreBound - std::abs(score);
  if (distance < engine::MaxPly) {
    // `distance` is the ply at which a side is mated: an odd ply the opponent, an even ply
    // the side to move.
    const bool moverMates = score > 0;
    const int moves = moverMates ? (distance + 1) / 2 : distance / 2;
    return QString(moverMates == whiteToMove ? "#%1" : "#-%1").arg(moves);
  }
  const std::int32_t white = whiteToMove ? score : -score;
  // The sign is added apart because integer division loses it: -20 / 100 is 0, yet the text must
  // be "-0,20".
  const QString pawns = QString("%1,%2").arg(std::abs(white) / 100).arg(std::abs(white) % 100, 2, 10, QChar('0'));
  return white > 0 ? "+" + pawns : white < 0 ? "-" + pawns : pawns;
}

QString VariationText(const rules::ChessGame& game, const std::vector<engine::EngineMove>& line) {
  rules::ChessGame played = game;
  played.SetObserver(nullptr);  // played quietly, away from the board
  QString text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const rules::Move move = RulesMove(line[i]);
    if (!played.IsLegalMove(move.from, move.to)) break;
    if (!text.isEmpty()) text += ' ';
    if (played.WhiteToMove())
      text += QString("%1. ").arg(played.CurrentMove());
    else if (i == 0)
      text += QString("%1... ").arg(played.CurrentMove());
    text += QString::fromStdString(notation::GermanSan(played, move));
    if (!notation::PlayMove(played, move)) break;
  }
  return text;
}

}  // namespace kalvoran::app

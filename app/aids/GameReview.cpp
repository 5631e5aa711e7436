/*
 * Turns a game into a record, the scores of its positions into marks, and the marks into text and
 * PGN notes. One index rule ties these together: move i leads from position i to position i + 1,
 * so a record has one position more than moves, and the score after move i is whiteScores[i + 1].
 */
#include "app/aids/GameReview.h"

#include <algorithm>
#include <cstdlib>

#include "board/notation/Fen.h"

namespace kalvoran::app {

namespace {
notation::FenPosition PositionOf(const rules::ChessGame& game) {
  notation::FenPosition position;
  position.placement = game.Position();
  position.whiteToMove = game.WhiteToMove();
  position.castling = static_cast<std::uint8_t>(game.CastlingAllowed());
  position.enPassant = rules::SquareIndex(game.EnPassant());
  return position;
}

bool SamePosition(const notation::FenPosition& a, const notation::FenPosition& b) {
  return a.placement == b.placement && a.whiteToMove == b.whiteToMove && a.castling == b.castling &&
         a.enPassant == b.enPassant;
}
}  // namespace

ReviewedRecord ReviewedRecord::Of(const rules::ChessGame& game) {
  ReviewedRecord record;
  record.start = notation::RecordStart(game);
  record.moves = notation::RecordedMoves(game);
  // Replayed by the rules of chess: the record is reviewed whole, as it is written.
  rules::ChessGame replay;
  replay.SetRepetitionEndsGame(false);
  notation::SetUpGame(replay, record.start);
  record.positions.push_back(PositionOf(replay));
  for (const rules::Move& move : record.moves) {
    if (!notation::PlayMove(replay, move)) break;
    record.positions.push_back(PositionOf(replay));
  }
  // Drops the moves from the first refused one on, which keeps the index rule. The start is always
  // there, so the subtraction cannot wrap.
  record.moves.resize(record.positions.size() - 1);
  return record;
}

bool ReviewedRecord::SameGame(const ReviewedRecord& other) const {
  return SamePosition(start, other.start) && moves == other.moves;
}

// With Black to move, -1500 becomes +1500 and is cut to 1000. The clip must not be negative, or
// the bounds of the clamp would cross.
int WhiteView(int score, bool whiteToMove, int clip) { return std::clamp(whiteToMove ? score : -score, -clip, clip); }

GameReviewResult ReviewOf(const ReviewedRecord& record, std::vector<int> whiteScores, const ReviewLimits& limits) {
  GameReviewResult review;
  review.whiteScores = std::move(whiteScores);
  // Stops where the scores end, so with too few scores the later moves get no mark.
  for (std::size_t i = 0; i < record.moves.size() && i + 1 < review.whiteScores.size(); ++i) {
    const int gain = review.whiteScores[i + 1] - review.whiteScores[i];
    const int lost = record.positions[i].whiteToMove ? -gain : gain;
    review.marks.push_back(lost > limits.blunder   ? MoveMark::Blunder
                           : lost > limits.mistake ? MoveMark::Mistake
                                                   : MoveMark::None);
  }
  return review;
}

QString MarkText(MoveMark mark) {
  switch (mark) {
    case MoveMark::Mistake: return "?";
    case MoveMark::Blunder: return "??";
    case MoveMark::None: break;
  }
  return {};
}

QString PawnsText(int centipawns) {
  const QString sign = centipawns > 0 ? "+" : centipawns < 0 ? "-" : "";
  const int size = std::abs(centipawns);
  return sign + QString::number(size / 100) + "," + QString::number(size % 100).rightJustified(2, '0');
}

std::vector<notation::MoveNote> ReviewNotes(const GameReviewResult& review) {
  // Unmarked moves keep an empty note, so that note i still belongs to move i.
  std::vector<notation::MoveNote> notes(review.marks.size());
  for (std::size_t i = 0; i < review.marks.size(); ++i) {
    if (review.marks[i] == MoveMark::None) continue;
    notes[i].nags.push_back(review.marks[i] == MoveMark::Blunder ? 4 : 2);
    notes[i].comment = "Bewertung " + PawnsText(review.whiteScores[i + 1]).toStdString();
  }
  return notes;
}

}  // namespace kalvoran::app

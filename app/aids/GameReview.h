#pragma once
// Where a game turned: the positions of a game's record, the engine's evaluation of each from
// White's view, and the moves that lost more than a pawn ("?") or three ("??") for their mover.

#include <QString>
#include <vector>

#include "board/notation/Pgn.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {

// A game's record: where it begins, its moves and the positions they lead through
// (positions[0] is the start, positions[i] the position after moves[i - 1]).
struct ReviewedRecord {
  notation::FenPosition start;
  std::vector<rules::Move> moves;
  std::vector<notation::FenPosition> positions;

  static ReviewedRecord Of(const rules::ChessGame& game);
  // The same start and the same moves: the game has not changed since.
  bool SameGame(const ReviewedRecord& other) const;
};

enum class MoveMark { None, Mistake, Blunder };

struct ReviewLimits {
  int mistake = 100;  // centipawns the mover may lose before the move is marked "?"
  int blunder = 300;  // … before it is marked "??"
  int clip = 1000;    // evaluations are cut to ±10 pawns; a mate stands at the cut
};

// An engine score (centipawns, the side to move's view) from White's view, cut to ±clip.
int WhiteView(int score, bool whiteToMove, int clip);

// The review of one game: the evaluation of each position, and each move's mark.
struct GameReviewResult {
  std::vector<int> whiteScores;  // one per position, centipawns from White's view, cut
  std::vector<MoveMark> marks;   // one per move
};

// whiteScores: one per position of the record. A move is marked by what its mover lost between
// the position before it and the one after it.
GameReviewResult ReviewOf(const ReviewedRecord& record, std::vector<int> whiteScores, const ReviewLimits& limits = {});

// "?", "??" or nothing.
QString MarkText(MoveMark mark);
// Pawns with sign and two decimals, German style: "+0,35", "-3,00", "0,00".
QString PawnsText(int centipawns);
// The review as notes for the PGN: a marked move gets $2 ("?") or $4 ("??") and a comment with
// the evaluation after it ("Bewertung -3,20"); other moves get none.
std::vector<notation::MoveNote> ReviewNotes(const GameReviewResult& review);

}  // namespace kalvoran::app

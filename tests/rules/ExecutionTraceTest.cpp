// The exact order of drawing calls and events that one executed move produces.
#include <gtest/gtest.h>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {
namespace {

using Calls = std::vector<std::string>;

// One executed move with the complete list of calls it must produce. The traces are compared whole
// and in order, so a missing, extra or swapped call fails the case.
struct TraceCase {
  const char* name;
  const char* fen;
  std::vector<std::string> before;  // moves played first, not traced
  const char* move;
  // The letter the recording observer answers when a move promotes, in lower case for White too:
  // the answer 'n' is drawn as N. Cases without a promotion leave it at '\0'.
  char promotionAnswer;
  bool animate;
  Calls expected;
};

const std::vector<std::string> kFoolsMate = {"f2f3", "e7e5", "g2g4"};
// Seven half-moves, one short of the repetition. The start position stands before the first move
// and again after the fourth, so the traced eighth move f6g8 brings it up for the third time.
const std::vector<std::string> kKnightDance = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"};

// In these traces the moved piece is drawn before OnLegalMove, and OnPaint closes the list.
// Follow-up drawing comes after the event it belongs to or just before it: en passant d5e6 reports
// OnCapture with the target e6 and then repaints e5, where the pawn stood, while castling draws
// the rook before OnCastle. A promotion first draws the pawn, sends OnPromotion with q, and then
// draws the piece that was answered.
const TraceCase kTraces[] = {
    {"plain move",
     "startpos",
     {},
     "e2e4",
     '\0',
     false,
     {"RepaintSquare e2", "RepaintSquare e4", "DrawPiece e4 P", "DrawGridLines", "OnLegalMove e2e4", "OnPaint"}},
    {"animated move",
     "startpos",
     {},
     "g1f3",
     '\0',
     true,
     {"RepaintSquare g1", "DrawGridLines", "AnimateMove g1f3", "RepaintSquare f3", "DrawPiece f3 N", "DrawGridLines",
      "OnLegalMove g1f3", "OnPaint"}},
    {"capture",
     "k7/8/8/3p4/4P3/8/8/K7 w - -",
     {},
     "e4d5",
     '\0',
     false,
     {"RepaintSquare e4", "RepaintSquare d5", "DrawPiece d5 P", "DrawGridLines", "OnLegalMove e4d5", "OnCapture e4d5 p",
      "OnPaint"}},
    {"en passant",
     "k7/8/8/3Pp3/8/8/8/K7 w - e6",
     {},
     "d5e6",
     '\0',
     false,
     {"RepaintSquare d5", "RepaintSquare e6", "DrawPiece e6 P", "DrawGridLines", "OnLegalMove d5e6", "OnCapture d5e6 p",
      "RepaintSquare e5", "DrawGridLines", "OnPaint"}},
    {"black en passant",
     "k7/8/8/8/3pP3/8/8/K7 b - e3",
     {},
     "d4e3",
     '\0',
     false,
     {"RepaintSquare d4", "RepaintSquare e3", "DrawPiece e3 p", "DrawGridLines", "OnLegalMove d4e3", "OnCapture d4e3 P",
      "RepaintSquare e4", "DrawGridLines", "OnPaint"}},
    {"castling",
     "4k3/8/8/8/8/8/8/4K2R w K -",
     {},
     "e1g1",
     '\0',
     false,
     {"RepaintSquare e1", "RepaintSquare g1", "DrawPiece g1 K", "DrawGridLines", "OnLegalMove e1g1", "RepaintSquare h1",
      "DrawPiece f1 R", "DrawGridLines", "OnCastle e1g1", "OnPaint"}},
    {"castling that gives check",
     "3k4/8/8/8/8/8/8/R3K3 w Q -",
     {},
     "e1c1",
     '\0',
     false,
     {"RepaintSquare e1", "RepaintSquare c1", "DrawPiece c1 K", "DrawGridLines", "OnLegalMove e1c1", "RepaintSquare a1",
      "DrawPiece d1 R", "DrawGridLines", "OnCastle e1c1", "OnCheck e1c1", "OnPaint"}},
    {"capture that promotes, leaving too little material",
     "1r5k/P7/8/8/8/8/8/K7 w - -",
     {},
     "a7b8",
     'n',
     false,
     {"RepaintSquare a7", "RepaintSquare b8", "DrawPiece b8 P", "DrawGridLines", "OnLegalMove a7b8", "OnCapture a7b8 r",
      "OnPromotion a7b8 q", "RepaintSquare b8", "DrawPiece b8 N", "DrawGridLines", "OnNoMatingMaterial", "OnDraw",
      "OnPaint"}},
    {"fool's mate",
     "startpos",
     kFoolsMate,
     "d8h4",
     '\0',
     false,
     {"RepaintSquare d8", "RepaintSquare h4", "DrawPiece h4 q", "DrawGridLines", "OnLegalMove d8h4", "OnCheck d8h4",
      "OnMate d8h4", "OnPaint"}},
    {"stalemate",
     "k7/8/8/1Q6/8/8/8/7K w - -",
     {},
     "b5b6",
     '\0',
     false,
     {"RepaintSquare b5", "RepaintSquare b6", "DrawPiece b6 Q", "DrawGridLines", "OnLegalMove b5b6", "OnStaleMate b5b6",
      "OnDraw", "OnPaint"}},
    {"insufficient material",
     "k7/8/8/8/8/8/1r6/K1B5 w - -",
     {},
     "c1b2",
     '\0',
     false,
     {"RepaintSquare c1", "RepaintSquare b2", "DrawPiece b2 B", "DrawGridLines", "OnLegalMove c1b2", "OnCapture c1b2 r",
      "OnNoMatingMaterial", "OnDraw", "OnPaint"}},
    {"mate with two knights is also a draw by material",
     "k7/8/1KN1N3/8/8/8/8/8 w - -",
     {},
     "e6c7",
     '\0',
     false,
     {"RepaintSquare e6", "RepaintSquare c7", "DrawPiece c7 N", "DrawGridLines", "OnLegalMove e6c7", "OnCheck e6c7",
      "OnMate e6c7", "OnNoMatingMaterial", "OnDraw", "OnPaint"}},
    {"knight dance threefold repetition",
     "startpos",
     kKnightDance,
     "f6g8",
     '\0',
     false,
     {"RepaintSquare f6", "RepaintSquare g8", "DrawPiece g8 n", "DrawGridLines", "OnLegalMove f6g8",
      "OnThreefoldPosition", "OnDraw", "OnPaint"}},
};

// Plays a case on the game itself, or through the game control as the component does, and
// checks the exact trace of its last move.
template <typename Player>
void ExpectTrace(const TraceCase& c, Player&& player) {
  // Declared before the game and the player, so it is destroyed after both of them and the
  // pointers they hold to it stay valid.
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  // The player is either a reference to the game or a GameControl returned by value. With auto&&
  // the first binds without a copy, and the second lives on until the end of this function.
  auto&& play = player(game, observer);
  testing::SetUpFen(game, c.fen);
  testing::Play(play, c.before);
  // Setting up and playing the earlier moves also leaves calls behind, so the list is emptied only
  // now. The promotion answer and animation are set after that too, so that they act on the traced
  // move alone.
  observer.calls.clear();
  observer.promotionAnswer = c.promotionAnswer;
  observer.animate = c.animate;
  // EXPECT rather than ASSERT, so a refused move still has its trace compared and the remaining
  // cases still run.
  EXPECT_TRUE(testing::Execute(play, c.move)) << c.name;
  EXPECT_EQ(observer.calls, c.expected) << c.name;
}

TEST(ExecutionTrace, ExactSequencePerKindOfMove) {
  // The written return type matters: without it the lambda would return a ChessGame by value, and
  // the moves would not be played on the game that was set up.
  for (const TraceCase& c : kTraces)
    ExpectTrace(c, [](ChessGame& game, testing::RecordingObserver&) -> ChessGame& { return game; });
}

// The same sequences through the game control: it passes every drawing call and event on, in
// order, and adds no halt to a move.
TEST(ExecutionTrace, TheGameControlPassesEveryCallOn) {
  for (const TraceCase& c : kTraces)
    ExpectTrace(c, [](ChessGame& game, testing::RecordingObserver& observer) {
      // One observer fills both roles, so drawing calls, events and any engine halt land in the
      // same list. A halt added to a move would therefore break the comparison.
      return protocol::GameControl(game, &observer, &observer);
    });
}

TEST(ExecutionTrace, CheckWithoutMateAndMateWithoutHandler) {
  testing::RecordingObserver observer;
  ChessGame game;
  // The game itself is created without an observer. Moves executed directly on it still reach the
  // recorder, because the control stands between the two.
  protocol::GameControl control(game, &observer, &observer);
  testing::SetUpFen(game, "4k3/8/8/8/8/8/8/R3K3 w - -");
  observer.calls.clear();
  ASSERT_TRUE(testing::Execute(game, "a1a8"));
  // The rook on a8 checks along the eighth rank, but the king can step to the seventh, so OnCheck
  // comes without OnMate. Events() leaves the drawing calls out.
  EXPECT_EQ(observer.Events(), (Calls{"OnLegalMove a1a8", "OnCheck a1a8", "OnPaint"}));

  // Without OnMate/OnDraw handlers the game end is not marked as reported.
  observer.mateHandler = false;
  testing::SetUpFen(game, "startpos");
  testing::Play(game, kFoolsMate);
  observer.calls.clear();
  ASSERT_TRUE(testing::Execute(control, "d8h4"));
  EXPECT_EQ(observer.Events(), (Calls{"OnLegalMove d8h4", "OnCheck d8h4", "OnPaint"}));
  // The mate itself stands, as the missing legal move shows. Only the report of it depends on a
  // handler.
  EXPECT_FALSE(control.GameEndReported());
  EXPECT_FALSE(game.HasLegalMove());
}

TEST(ExecutionTrace, RefusedMoveDoesNothing) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  observer.calls.clear();
  // A pawn cannot advance three squares. The checks below cover what a half-executed move could
  // leave behind: drawing, events, the side to move, the record and the move list.
  EXPECT_FALSE(testing::Execute(game, "e2e5"));
  EXPECT_TRUE(observer.calls.empty());
  EXPECT_TRUE(game.WhiteToMove());
  // A new game's record ends at move 1 with White to move. Had a move been accepted, it would end
  // at (1, black).
  EXPECT_EQ(game.RecordEndMove(), 1);
  EXPECT_TRUE(game.RecordEndWhite());
  std::vector<std::string> list;
  game.GetMoveList(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace kalvoran::rules

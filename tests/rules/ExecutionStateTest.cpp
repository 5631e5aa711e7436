// The game state that executed moves leave behind: side, counters, rights, promotion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "tests/rules/GameSetup.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {
namespace {

using testing::Execute;
using testing::Play;
using testing::SetUpFen;

TEST(ExecutionState, CountersAndEnPassantSquare) {
  ChessGame game;
  Play(game, {"e2e4"});
  // The square the pawn skipped is set even though no black pawn stands beside e4 to capture
  // there. A move that is not a double step clears it again, as g1f3 shows below.
  EXPECT_EQ(game.EnPassant(), Square::E3);
  EXPECT_FALSE(game.WhiteToMove());
  EXPECT_EQ(game.CurrentMove(), 1);
  // The number and the side name the move that comes next: after e2e4 it is Black's move 1, after
  // e7e5 White's move 2.
  EXPECT_EQ(game.RecordEndMove(), 1);
  EXPECT_FALSE(game.RecordEndWhite());
  Play(game, {"e7e5"});
  EXPECT_EQ(game.EnPassant(), Square::E6);
  EXPECT_EQ(game.CurrentMove(), 2);
  EXPECT_EQ(game.RecordEndMove(), 2);
  EXPECT_TRUE(game.RecordEndWhite());
  Play(game, {"g1f3"});
  EXPECT_EQ(game.EnPassant(), Square::None);
}

TEST(ExecutionState, CastlingRightsFollowTheOriginAndTheCapturedCorner) {
  struct {
    const char* fen;
    const char* move;
    // Bits 1 and 2 are White's king and queen side, 4 and 8 Black's. So a1a2 clears 2 and leaves 1
    // | 4 | 8, while h8h1 clears 4 for its origin and 1 for the corner it captures on.
    CastleSet rightsAfter;
  } const cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1a2", 1 | 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1f1", 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "h8h1", 2 | 8},  // the rook taken on h1 takes White's right with it
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", 1 | 2},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    // Stops at a refused move, since the rights compared next would then be those of the set-up
    // position.
    ASSERT_TRUE(Execute(game, c.move)) << c.move;
    EXPECT_EQ(game.CastlingAllowed(), c.rightsAfter) << c.fen << " " << c.move;
  }
}

TEST(ExecutionState, EveryCornerAndBothKingsTakeTheirOwnRights) {
  // A quiet move away from each square that holds a right, and a capture on each corner: both
  // take that corner's right away; other squares take nothing.
  constexpr CastleSet all = CanStillCastle::All;
  struct {
    const char* fen;
    const char* move;
    // The rights the move must take away. The two pawn moves list 0 and so check that ordinary
    // squares cost nothing.
    CastleSet lost;
  } const cases[] = {
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R w", "a1b1", CanStillCastle::WhiteQueenSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R w", "h1g1", CanStillCastle::WhiteKingSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R w", "e1d1", CanStillCastle::WhiteQueenSide | CanStillCastle::WhiteKingSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R b", "a8b8", CanStillCastle::BlackQueenSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R b", "h8g8", CanStillCastle::BlackKingSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R b", "e8d8", CanStillCastle::BlackQueenSide | CanStillCastle::BlackKingSide},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R w", "b2b3", 0},
      {"r3k2r/6p1/8/8/8/8/1P6/R3K2R b", "g7g6", 0},
      // A capture on a corner: a bishop takes the rook there, whichever side it belongs to.
      {"r3k2r/1B4B1/8/8/8/8/1b4b1/R3K2R w", "b7a8", CanStillCastle::BlackQueenSide},
      {"r3k2r/1B4B1/8/8/8/8/1b4b1/R3K2R w", "g7h8", CanStillCastle::BlackKingSide},
      {"r3k2r/1B4B1/8/8/8/8/1b4b1/R3K2R b", "b2a1", CanStillCastle::WhiteQueenSide},
      {"r3k2r/1B4B1/8/8/8/8/1b4b1/R3K2R b", "g2h1", CanStillCastle::WhiteKingSide},
  };
  for (const auto& c : cases) {
    ChessGame game;
    // The cases begin with all four rights and no en passant square, so the common ending is added
    // here.
    SetUpFen(game, std::string(c.fen) + " KQkq -");
    ASSERT_TRUE(Execute(game, c.move)) << c.fen << " " << c.move;
    // The whole set is compared, so a right taken by mistake fails as well: losing 2 out of 15
    // must leave 13.
    EXPECT_EQ(game.CastlingAllowed(), static_cast<CastleSet>(all & ~c.lost)) << c.fen << " " << c.move;
  }
}

TEST(ExecutionState, ARookReturningToACornerTakenBeforeCannotCastle) {
  // Black takes the rook on h1; White's other rook walks to h1. The right is gone for good, on
  // every corner.
  struct {
    const char* fen;
    std::vector<std::string> moves;
    // The castling move that must be refused. In the first case the king is on e1 and a rook on h1
    // again, f1 and g1 are empty and the bishop on f3 attacks neither, so the lost right is all
    // that forbids e1g1.
    const char* castling;
  } const cases[] = {
      {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq -", {"g2h1", "a1a2", "h1f3", "a2h2", "a8b8", "h2h1", "b8a8"}, "e1g1"},
      {"r3k2r/8/8/8/8/8/1b6/R3K2R b KQkq -", {"b2a1", "h1h2", "a1f6", "h2a2", "a8b8", "a2a1", "b8a8"}, "e1c1"},
      {"r3k2r/1B6/8/8/8/8/8/R3K2R w KQkq -", {"b7a8", "h8h7", "a8f3", "h7a7", "a1b1", "a7a8", "b1a1"}, "e8c8"},
      {"r3k2r/6B1/8/8/8/8/8/R3K2R w KQkq -", {"g7h8", "a8a7", "h8c3", "a7h7", "a1b1", "h7h8", "b1a1"}, "e8g8"},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    Play(game, c.moves);
    EXPECT_FALSE(testing::Legal(game, c.castling)) << c.fen;
  }
}

TEST(ExecutionState, EnPassantTakesThePawnBehindTheTargetForBothColours) {
  struct {
    const char* fen;
    const char* move;
    // The victim stands on the target's file but on the rank the capturing pawn came from: d5e6
    // lands on e6 and empties e5.
    Square target, victim;
    char pawn;
  } const cases[] = {
      {"k7/8/8/3Pp3/8/8/8/K7 w - e6", "d5e6", Square::E6, Square::E5, 'P'},
      {"k7/8/8/8/3pP3/8/8/K7 b - e3", "d4e3", Square::E3, Square::E4, 'p'},
      {"k7/8/8/Pp6/8/8/8/K7 w - b6", "a5b6", Square::B6, Square::B5, 'P'},
      {"k7/8/8/8/6Pp/8/8/K7 b - g3", "h4g3", Square::G3, Square::G4, 'p'},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    ASSERT_TRUE(Execute(game, c.move)) << c.move;
    EXPECT_EQ(game.PieceAt(c.target), c.pawn) << c.move;
    EXPECT_EQ(game.PieceAt(c.victim), ' ') << c.move;
    // Each position has a single enemy pawn, so a count of zero shows that it is gone and was not
    // put elsewhere.
    EXPECT_EQ(std::count(game.Board().begin(), game.Board().end(), c.pawn == 'P' ? 'p' : 'P'), 0) << c.move;
  }
}

TEST(ExecutionState, OnlyTheKingTakesTheRookAlongWhenItGoesTwoFilesFromHome) {
  // A rook or queen on the king's home square going where a castling king would go moves
  // nothing else: the rook in the corner stays.
  struct {
    const char* fen;
    const char* move;
    Square corner, rookTo;
    char rook;
  } const cases[] = {
      {"k7/8/8/8/8/8/7K/4R2R w - -", "e1g1", Square::H1, Square::F1, 'R'},
      {"k7/8/8/8/8/8/7K/R3Q3 w - -", "e1c1", Square::A1, Square::D1, 'R'},
      {"4r2r/7k/8/8/8/8/8/K7 b - -", "e8g8", Square::H8, Square::F8, 'r'},
      {"r3q3/7k/8/8/8/8/8/K7 b - -", "e8c8", Square::A8, Square::D8, 'r'},
  };
  for (const auto& c : cases) {
    ChessGame game;
    SetUpFen(game, c.fen);
    ASSERT_TRUE(Execute(game, c.move)) << c.fen << " " << c.move;
    EXPECT_EQ(game.PieceAt(c.corner), c.rook) << c.fen << " " << c.move;
    EXPECT_EQ(game.PieceAt(c.rookTo), ' ') << c.fen << " " << c.move;
  }
}

// PlayQuietly follows a game read from a file: after each move the position, side, move number,
// en-passant square and castling rights are those ExecuteMove leaves, and there is no result.
TEST(ExecutionState, PlayingQuietlyLeavesThePositionThatExecutingLeaves) {
  const char* const fen = "r3k2r/1P6/8/3pP3/6p1/8/5P2/R3K2R w KQkq d6";
  // White and Black each take en passant, make a double step, castle and promote.
  const std::vector<std::string> moves = {"e5d6", "e8g8", "f2f4", "g4f3", "e1c1",
                                          "f3f2", "b7a8", "f2f1", "d6d7", "g8g7"};
  ChessGame executed, quiet;
  SetUpFen(executed, fen);
  SetUpFen(quiet, fen);
  for (const std::string& move : moves) {
    ASSERT_TRUE(Execute(executed, move)) << move;
    quiet.PlayQuietly(ParseSquare(move.substr(0, 2)), ParseSquare(move.substr(2, 2)));
    EXPECT_EQ(quiet.Position(), executed.Position()) << move;
    EXPECT_EQ(quiet.WhiteToMove(), executed.WhiteToMove()) << move;
    EXPECT_EQ(quiet.CurrentMove(), executed.CurrentMove()) << move;
    EXPECT_EQ(quiet.EnPassant(), executed.EnPassant()) << move;
    EXPECT_EQ(quiet.CastlingAllowed(), executed.CastlingAllowed()) << move;
  }
  EXPECT_EQ(quiet.CurrentMove(), 6);

  // A result the last executed move left is gone after a quiet move.
  ChessGame game;
  SetUpFen(game, "7k/8/8/8/8/8/p7/K7 w - -");
  ASSERT_TRUE(Execute(game, "a1a2"));
  ASSERT_TRUE(game.Result().IsOver());
  game.PlayQuietly(Square::H8, Square::G8);
  EXPECT_FALSE(game.Result().IsOver());
}

TEST(ExecutionState, PromotionFollowsTheChosenLetter) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "7k/P7/8/8/8/8/p7/K7 w - -");
  Play(game, {"a7a8"});
  // The case of the piece follows the side that moves, not the chosen letter: 'n' gives White an
  // 'N' and 'R' gives Black an 'r' below.
  EXPECT_EQ(game.PieceAt(Square::A8), 'Q');

  SetUpFen(game, "7k/PP6/8/8/8/8/8/K7 w - -");
  observer.promotionAnswer = 'n';
  Play(game, {"a7a8"});
  EXPECT_EQ(game.PieceAt(Square::A8), 'N');
  // The game keeps the letter as the handler gave it, in lower case, although the piece on the
  // board is a white one.
  EXPECT_EQ(game.PromotionPiece(), 'n');
  observer.promotionAnswer = '\0';
  Play(game, {"h8h7", "b7b8"});  // the handler's last choice stays
  EXPECT_EQ(game.PieceAt(Square::B8), 'N');

  SetUpFen(game, "7k/8/8/8/8/8/5p2/K7 b - -");
  observer.promotionAnswer = 'R';
  Play(game, {"f2f1"});
  EXPECT_EQ(game.PieceAt(Square::F1), 'r');
}

TEST(ExecutionState, PromotionToSomethingThatIsNoPieceBecomesAQueen) {
  for (const char bad : {'x', 'k', 'P', '1', ' ', '\0', '\x7f'}) {
    testing::RecordingObserver observer;
    ChessGame game(&observer);
    SetUpFen(game, "7k/8/8/8/8/8/5p2/K7 b - -");
    // Set directly on the game here, whereas the last part of the test brings its bad letter in
    // through the handler. 'k' and 'P' name pieces but are no valid promotion.
    game.SetPromotionPiece(bad);
    Play(game, {"f2f1"});
    // Printed as a number because some of these characters, such as the zero, would not be
    // readable in the failure message.
    EXPECT_EQ(game.PieceAt(Square::F1), 'q') << static_cast<int>(bad);
    // The stored letter is corrected along with the piece, so the bad value does not remain for a
    // later promotion.
    EXPECT_EQ(game.PromotionPiece(), 'q') << static_cast<int>(bad);
  }
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "7k/P7/8/8/8/8/8/K7 w - -");
  observer.promotionAnswer = 'z';
  Play(game, {"a7a8"});
  EXPECT_EQ(game.PieceAt(Square::A8), 'Q');
}

TEST(ExecutionState, GameEndReportedOnlyWithHandlersAndUntilTheNextMove) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  // The shortest mate: the queen on h4 checks the king on e1 and White has no answer, so the end
  // is reported.
  Play(control, {"f2f3", "e7e5", "g2g4", "d8h4"});
  EXPECT_TRUE(control.GameEndReported());
  // The flag outlives a new game.
  control.NewGame();
  EXPECT_TRUE(control.GameEndReported());
  Play(control, {"e2e4"});
  EXPECT_FALSE(control.GameEndReported());

  observer.drawHandler = false;
  SetUpFen(game, "k7/8/8/1Q6/8/8/8/7K w - -");
  // The queen on b6 takes every square from the king on a8 without giving check, which is
  // stalemate. With the draw handler switched off the flag stays false.
  Play(control, {"b5b6"});
  EXPECT_FALSE(control.GameEndReported());
}

TEST(ExecutionState, KingAndKnightEachIsADrawButKingAndPawnIsNot) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  SetUpFen(game, "k7/8/8/8/8/8/8/K1N1n3 w - -");
  // Emptied after the set-up, so that what is found below comes from the move alone.
  observer.calls.clear();
  Play(game, {"c1d3"});
  EXPECT_NE(std::find(observer.calls.begin(), observer.calls.end(), "OnNoMatingMaterial"), observer.calls.end());
  SetUpFen(game, "k7/8/8/8/8/8/P7/K7 w - -");
  observer.calls.clear();
  Play(game, {"a1b1"});
  EXPECT_EQ(std::find(observer.calls.begin(), observer.calls.end(), "OnNoMatingMaterial"), observer.calls.end());
}

// A copy of a game (a trial game, a game being loaded) is only the game's value: it plays without
// drawing or events, and copying it back keeps the original observer.
TEST(ExecutionState, ACopyPlaysSilentlyAndAssignmentKeepsTheObserver) {
  testing::RecordingObserver observer;
  ChessGame game(&observer);
  Play(game, {"e2e4"});
  // Removes the entries of e2e4, so the list stays empty unless the copy's move reaches the
  // observer.
  observer.calls.clear();
  ChessGame trial = game;
  ASSERT_TRUE(Execute(trial, "e7e5"));
  EXPECT_TRUE(observer.calls.empty());
  game = trial;
  EXPECT_EQ(game.Position(), trial.Position());
  EXPECT_EQ(game.RecordEndMove(), 2);
  // Played on the original after the assignment: the observer hears of this move, although the
  // copy assigned to it reported nothing.
  ASSERT_TRUE(Execute(game, "g1f3"));
  EXPECT_EQ(observer.Events(), (std::vector<std::string>{"OnLegalMove g1f3", "OnPaint"}));
}

TEST(ExecutionState, MaterialCountDecidesTheDrawByMaterial) {
  // Knights count 2, bishops 3, pawns, rooks and queens 5: a side below 5 cannot mate, and
  // only both sides below 5 make the draw.
  struct {
    const char* fen;
    bool draw;
  } const cases[] = {
      {"k7/8/8/8/8/8/8/K1BN4 w - -", false},   // bishop and knight: 5
      {"k7/8/8/8/8/8/8/K1BB4 w - -", false},   // two bishops: 6
      {"k7/8/8/8/8/8/8/K1NN4 w - -", true},    // two knights: 4
      {"kb6/8/8/8/8/8/8/K1B5 w - -", true},    // a bishop each
      {"kn6/8/8/8/8/8/8/K1NB4 w - -", false},  // bishop and knight against a knight
      {"k7/8/8/8/8/8/8/K1R5 w - -", false},   {"k7/8/8/8/8/8/8/K1Q5 w - -", false}, {"k7/8/8/8/8/8/7p/K7 w - -", false},
  };
  for (const auto& c : cases) {
    testing::RecordingObserver observer;
    ChessGame game(&observer);
    SetUpFen(game, c.fen);
    observer.calls.clear();
    // A quiet king move that fits every position and captures nothing, so the material judged
    // after it is that of the FEN.
    Play(game, {"a1b2"});
    const bool drawn =
        std::find(observer.calls.begin(), observer.calls.end(), "OnNoMatingMaterial") != observer.calls.end();
    EXPECT_EQ(drawn, c.draw) << c.fen;
  }
}

}  // namespace
}  // namespace kalvoran::rules

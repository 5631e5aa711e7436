// The board's events as data. "Move played": after every executed move the board tells its
// listeners the move as data,
// whoever made it, once its events are all out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ChessBrd.h"

namespace {
using kalvoran::board::MovePlayed;
using kalvoran::rules::Square;

// Drives a TChessBrd with single moves and compares what its callbacks receive with tables of
// expected values. A table row gets a fresh board: its position is loaded, the recording handlers
// are attached, PlayHumanMove makes the move, and then both the data and the order of the calls
// are checked. Attaching after LoadGame keeps the load itself out of the recorded lists; the tests
// that are about loaded moves attach their handler first.
struct Case {
  const char* name;
  const char* fen;
  Square from, to;
  char promotionAnswer;  // what the board's promotion handler answers; '\0': no handler
  // Filled in the order move, piece, captured, check, mate, castling, san, white, enPassant. Rows
  // that stop after white expect enPassant to be false.
  MovePlayed expected;
};

TEST(MovePlayed, CarriesTheMoveAsData) {
  // Piece letters are upper case for White and lower case for Black, with ' ' for no capture. A
  // promotion keeps the pawn as its piece, and the letter chosen sits in the move in lower case
  // even for White: 'r' on b8 gives "b8=R+". The two rows that end on e3 differ only in the piece:
  // the pawn from d4 takes the pawn on e4, while the queen from h6 takes nothing.
  const Case cases[] = {
      {"pawn step",
       "startpos",
       Square::E2,
       Square::E4,
       '\0',
       {{Square::E2, Square::E4}, 'P', ' ', false, false, false, "e4", true}},
      {"capture",
       "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
       Square::E4,
       Square::D5,
       '\0',
       {{Square::E4, Square::D5}, 'P', 'p', false, false, false, "exd5", true}},
      {"en passant by Black",
       "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
       Square::D4,
       Square::E3,
       '\0',
       {{Square::D4, Square::E3}, 'p', 'P', false, false, false, "dxe3", false, true}},
      {"another piece onto the en-passant square",
       "4k3/8/7q/8/4P3/8/8/K7 b - e3 0 1",
       Square::H6,
       Square::E3,
       '\0',
       {{Square::H6, Square::E3}, 'q', ' ', false, false, false, "Qe3", false}},
      {"castling",
       "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
       Square::E1,
       Square::G1,
       '\0',
       {{Square::E1, Square::G1}, 'K', ' ', false, false, true, "O-O", true}},
      {"long castling by Black",
       "r3k3/8/8/8/8/8/8/4K3 b q - 0 1",
       Square::E8,
       Square::C8,
       '\0',
       {{Square::E8, Square::C8}, 'k', ' ', false, false, true, "O-O-O", false}},
      {"promotion with check",
       "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
       Square::B7,
       Square::B8,
       'r',
       {{Square::B7, Square::B8, 'r'}, 'P', ' ', true, false, false, "b8=R+", true}},
      {"promotion by Black",
       "4k3/8/8/8/8/8/6p1/K7 b - - 0 1",
       Square::G2,
       Square::G1,
       'n',
       {{Square::G2, Square::G1, 'n'}, 'p', ' ', false, false, false, "g1=N", false}},
      {"mate",
       "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2",
       Square::D8,
       Square::H4,
       '\0',
       {{Square::D8, Square::H4}, 'q', ' ', true, true, false, "Qh4#", false}},
      {"stalemate, neither check nor mate",
       "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1",
       Square::F1,
       Square::F7,
       '\0',
       {{Square::F1, Square::F7}, 'Q', ' ', false, false, false, "Qf7", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChessBrd board;
    // The lists are read as soon as PlayHumanMove returns, so the move has to be complete by then.
    board.SetAnimateMoves(false);
    std::string error;
    // "startpos" is a marker of this table and never reaches ParseFen. Any other text must be a
    // valid FEN, because the result is dereferenced at once.
    const auto start = std::string(c.fen) == "startpos" ? kalvoran::notation::StartPosition()
                                                        : *kalvoran::notation::ParseFen(c.fen, error);
    ASSERT_TRUE(board.LoadGame(start, {}));
    // The answer goes back through the reference parameter.
    if (c.promotionAnswer != '\0')
      board.OnPromotion = [&](QObject*, Square, Square, char& piece) { piece = c.promotionAnswer; };
    std::vector<std::string> order;
    std::vector<MovePlayed> told;
    board.OnPaint = [&](QObject*) { order.push_back("paint"); };
    board.OnMovePlayed = [&](QObject*, const MovePlayed& move) {
      order.push_back("played");
      told.push_back(move);
    };
    ASSERT_TRUE(board.PlayHumanMove(c.from, c.to));
    // Stops the test here unless there is exactly one report, since told[0] is read next.
    ASSERT_EQ(told.size(), 1u);
    const MovePlayed& m = told[0];
    EXPECT_EQ(m.move, c.expected.move);
    EXPECT_EQ(m.piece, c.expected.piece);
    EXPECT_EQ(m.captured, c.expected.captured);
    EXPECT_EQ(m.check, c.expected.check);
    EXPECT_EQ(m.mate, c.expected.mate);
    EXPECT_EQ(m.castling, c.expected.castling);
    EXPECT_EQ(m.san, c.expected.san);
    EXPECT_EQ(m.white, c.expected.white);
    EXPECT_EQ(m.enPassant, c.expected.enPassant);
    EXPECT_EQ(order, (std::vector<std::string>{"paint", "played"}));  // after all the move's events
  }
}

// The handler is attached before LoadGame, so the three loaded moves are reported in order. Black
// is then to move, and the king's two-square step from e8 to e6 is refused, which must leave the
// count at 3.
TEST(MovePlayed, IsToldForEveryLoadedMoveAndNotForARefusedOne) {
  TChessBrd board;
  std::vector<std::string> sans;
  board.OnMovePlayed = [&](QObject*, const MovePlayed& move) { sans.push_back(move.san); };
  ASSERT_TRUE(board.LoadGame(kalvoran::notation::StartPosition(),
                             {{Square::E2, Square::E4}, {Square::E7, Square::E5}, {Square::G1, Square::F3}}));
  EXPECT_EQ(sans, (std::vector<std::string>{"e4", "e5", "Nf3"}));
  EXPECT_FALSE(board.PlayHumanMove(Square::E8, Square::E6));
  EXPECT_EQ(sans.size(), 3u);
}

}  // namespace

namespace {
using kalvoran::rules::EndReason;
using kalvoran::rules::GameOutcome;
using kalvoran::rules::GameResult;

// "Game ended": the result with its reasons, told once for the move that ends the game, before
// OnPaint, whether the move was played or loaded.
TEST(GameEnded, CarriesTheResultWithItsReasons) {
  // Hides the Case declared above, which is still visible here because both blocks belong to the
  // same unnamed namespace.
  struct Case {
    const char* name;
    const char* fen;
    Square from, to;
    GameOutcome outcome;
    std::vector<EndReason> reasons;
  };
  // In the last row the king takes the rook on d2, leaving a lone bishop against a bare king.
  const Case cases[] = {
      {"mate",
       "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2",
       Square::D8,
       Square::H4,
       GameOutcome::BlackWins,
       {EndReason::Mate}},
      {"stalemate",
       "k7/8/1QK5/8/8/8/8/8 w - - 0 1",
       Square::C6,
       Square::C7,
       GameOutcome::Drawn,
       {EndReason::Stalemate}},
      {"too little material",
       "4k3/8/8/8/8/8/3r4/3BK3 w - - 0 1",
       Square::E1,
       Square::D2,
       GameOutcome::Drawn,
       {EndReason::InsufficientMaterial}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChessBrd board;
    board.SetAnimateMoves(false);
    std::string error;
    ASSERT_TRUE(board.LoadGame(*kalvoran::notation::ParseFen(c.fen, error), {}));
    std::vector<std::string> order;
    std::vector<GameResult> told;
    board.OnPaint = [&](QObject*) { order.push_back("paint"); };
    board.OnGameEnded = [&](QObject*, const GameResult& result) {
      order.push_back("ended");
      told.push_back(result);
    };
    ASSERT_TRUE(board.PlayHumanMove(c.from, c.to));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Outcome(), c.outcome);
    // Checks that the listed reasons are present; an additional one would not fail the row.
    for (const EndReason reason : c.reasons) EXPECT_TRUE(told[0].Has(reason));
    // The mate row plays the same move as the one in the MovePlayed table, so the two tests
    // together fix the order as ended, paint, played.
    EXPECT_EQ(order, (std::vector<std::string>{"ended", "paint"}));
  }
}

TEST(GameEnded, IsNotToldForAMoveThatEndsNothing) {
  TChessBrd board;
  int told = 0;
  // Attached before the load, so the count covers the loaded e4 as well as the played e5.
  board.OnGameEnded = [&](QObject*, const GameResult&) { ++told; };
  ASSERT_TRUE(board.LoadGame(kalvoran::notation::StartPosition(), {{Square::E2, Square::E4}}));
  ASSERT_TRUE(board.PlayHumanMove(Square::E7, Square::E5));
  EXPECT_EQ(told, 0);
}

}  // namespace

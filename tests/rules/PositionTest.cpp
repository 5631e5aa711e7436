/*
 * Checks how a position is written as text and read back, and which parts of the game state a
 * writer changes or leaves alone. The text cases go straight to a game, while the state tests put
 * a GameControl on top of it. One observer fills both of the control's observer arguments, so
 * engine stops and repaints land in a single ordered list. Setup calls can add entries too, so
 * that list is cleared just before the call under test.
 */
#include <gtest/gtest.h>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules {
namespace {

struct PositionCase {
  const char* name;
  std::string written;
  // Has 64 characters, one for each square, with a space for an empty one.
  std::string expected;  // the position read back
};

// The text may hold at most 64 characters: the subtraction is unsigned, so a longer text would ask
// for a huge count and the string constructor would throw.
std::string Padded(const std::string& text) { return text + std::string(64 - text.size(), ' '); }

TEST(PositionText, WritesAndReadsBack) {
  const std::string start(kStartPosition);
  std::string withNul = start;
  // Cuts the text after nine characters, so eight pieces and one pawn remain and the other 55
  // squares read back empty.
  withNul[9] = '\0';
  std::string withX = start;
  withX[4] = 'X';
  std::string highBytes = start;
  highBytes[0] = '\xC3';
  highBytes[1] = '\xA4';
  // A keyword counts only as the whole text. With a trailing space, "init " is read letter by
  // letter: i and t are no pieces, so just the n lands, on the second square.
  const PositionCase cases[] = {
      {"empty", "", std::string(64, ' ')},
      {"keyword init", "init", start},
      {"keyword mixed case", "NewGame", start},
      {"keyword upper case", "INIT", start},
      {"keyword with a trailing space is letters", "init ", Padded(" n")},
      {"seventy characters use the first 64", start + "KKKKKK", start},
      {"two ranks only", "rnbqkbnrpppppppp", Padded("rnbqkbnrpppppppp")},
      {"unknown letter leaves the square empty", withX, std::string("rnbq bnr") + start.substr(8)},
      {"NUL ends the text", withNul, Padded(start.substr(0, 9))},
      {"non-ASCII bytes are empty squares", highBytes, std::string("  ") + start.substr(2)},
      {"underscore is no piece", "_", std::string(64, ' ')},
  };
  for (const auto& c : cases) {
    ChessGame game;
    game.SetPosition(c.written);
    EXPECT_EQ(game.Position(), c.expected) << c.name;
    // The squares take indexes 1 to 64, so the terminator must survive even a text of seventy
    // characters.
    EXPECT_EQ(game.Board()[65], '\0') << c.name;
    EXPECT_EQ(game.PieceColorAt(Square::None), -1) << c.name;
  }
}

TEST(PositionText, BoardIndexZeroMarksHowItWasSet) {
  ChessGame game;
  EXPECT_EQ(game.Board()[0], '_');
  game.SetPosition("8/8");
  EXPECT_EQ(game.Board()[0], ' ');
  game.SetPosition("newgame");
  EXPECT_EQ(game.Board()[0], '_');
}

TEST(PositionText, WritingKeepsTheRestOfTheGameState) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  control.SetWhiteToMove(false);
  control.SetEnPassant(Square::E3);
  game.SetCastlingAllowed(CanStillCastle::BlackKingSide);
  observer.calls.clear();
  control.SetPosition("INIT");
  EXPECT_FALSE(game.WhiteToMove());
  EXPECT_EQ(game.EnPassant(), Square::E3);
  EXPECT_EQ(game.CastlingAllowed(), CanStillCastle::BlackKingSide);
  EXPECT_EQ(game.CurrentMove(), 1);
  EXPECT_TRUE(control.EngineHalted());
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"StopEngineThread", "PaintBoard"}));
}

TEST(GameStateWriters, EnPassantAcceptsOnlyThirdAndSixthRank) {
  struct {
    Square value;
    bool stored;
  } const cases[] = {{Square::E3, true},  {Square::E6, true},  {Square::A6, true},    {Square::H3, true},
                     {Square::E4, false}, {Square::E5, false}, {Square::None, false}, {static_cast<Square>(99), false}};
  for (const auto& c : cases) {
    testing::RecordingObserver observer;
    ChessGame game;
    protocol::GameControl control(game, &observer, &observer);
    observer.calls.clear();
    control.SetEnPassant(c.value);
    EXPECT_EQ(game.EnPassant(), c.stored ? c.value : Square::None) << SquareIndex(c.value);
    // Ignored values do not even halt the engine.
    EXPECT_EQ(observer.calls.size(), c.stored ? 1u : 0u) << SquareIndex(c.value);
    // The game itself refuses them too, and keeps the square it had.
    ChessGame alone;
    // Storing C6 first tells a refusal from a reset: after E4 the game must still hold C6, not
    // None.
    alone.SetEnPassant(Square::C6);
    alone.SetEnPassant(c.value);
    EXPECT_EQ(alone.EnPassant(), c.stored ? c.value : Square::C6) << SquareIndex(c.value);
  }
}

TEST(GameStateWriters, ResetRestoresTheStartWhateverCameBefore) {
  testing::RecordingObserver observer;
  ChessGame game;
  protocol::GameControl control(game, &observer, &observer);
  game.SetPosition("k7");
  game.SetWhiteToMove(false);
  game.SetEnPassant(Square::C6);
  game.SetCastlingAllowed(0);
  game.SetPromotionPiece('n');
  observer.calls.clear();
  control.ResetGame();
  EXPECT_EQ(game.Position(), kStartPosition);
  EXPECT_TRUE(game.WhiteToMove());
  EXPECT_EQ(game.CurrentMove(), 1);
  EXPECT_EQ(game.EnPassant(), Square::None);
  EXPECT_EQ(game.CastlingAllowed(), CanStillCastle::All);
  // The promotion piece outlives a reset, unlike the other values changed above.
  EXPECT_EQ(game.PromotionPiece(), 'n');
  EXPECT_EQ(game.RecordEndMove(), 1);
  EXPECT_TRUE(game.RecordEndWhite());
  EXPECT_EQ(observer.calls, std::vector<std::string>{"StopEngineThread"});  // no repaint
  observer.calls.clear();
  control.NewGame();
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"StopEngineThread", "PaintBoard"}));
}

}  // namespace
}  // namespace kalvoran::rules

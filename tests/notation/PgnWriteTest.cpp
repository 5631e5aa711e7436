#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board/notation/Pgn.h"
#include "tests/notation/NotationSetup.h"

namespace kalvoran::notation {
namespace {

using testing::GameAt;
using testing::Play;

TEST(PgnWrite, TheSevenTagsAndTheMoves) {
  rules::ChessGame game;
  // White is mated on move two, so the writer must find 0-1 by itself, for the Result tag and for
  // the end of the moves. Event, Site and Round are not set here and show the writer's defaults.
  Play(game, {"f2f3", "e7e5", "g2g4", "d8h4"});
  PgnTags tags;
  tags.date = "2026.12.16";
  tags.white = "Mensch";
  tags.black = "Computer (Stufe 3)";
  EXPECT_EQ(WritePgn(game, tags),
            "[Event \"Kalvoran – Schach\"]\n"
            "[Site \"?\"]\n"
            "[Date \"2026.12.16\"]\n"
            "[Round \"-\"]\n"
            "[White \"Mensch\"]\n"
            "[Black \"Computer (Stufe 3)\"]\n"
            "[Result \"0-1\"]\n"
            "\n"
            "1. f3 e5 2. g4 Qh4# 0-1\n");
}

// Without a result given, the final position gives it: a mate by either side, a stalemate, a
// third repetition, or a game still going on.
TEST(PgnWrite, TheResultIsTheFinalPositions) {
  const struct {
    const char* start;
    std::vector<std::string> moves;
    const char* result;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", {"a1a8"}, "1-0"},
      {"startpos", {"f2f3", "e7e5", "g2g4", "d8h4"}, "0-1"},
      {"k7/8/8/1Q6/8/8/8/7K w - -", {"b5b6"}, "1/2-1/2"},
      {"startpos", {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, "1/2-1/2"},
      {"startpos", {"g1f3", "g8f6", "f3g1", "f6g8"}, "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    rules::ChessGame game = GameAt(c.start);
    Play(game, c.moves);
    const std::string pgn = WritePgn(game, {});
    EXPECT_NE(pgn.find("[Result \"" + std::string(c.result) + "\"]\n"), std::string::npos) << pgn;
    EXPECT_TRUE(pgn.ends_with(" " + std::string(c.result) + "\n")) << pgn;
  }
}

// A line of movetext fills all 80 columns, and the next token starts the next line.
TEST(PgnWrite, MovesFillEightyColumnsExactly) {
  rules::ChessGame game;
  Play(game, {"a2a4", "b7b6", "h2h4", "c7c6", "c2c3", "f7f6", "d2d4", "c8a6", "b2b4", "c6c5", "e1d2", "g8h6",
              "d4d5", "b8c6", "h1h2", "a8b8", "c3c4", "h6f5", "d2c3", "e8f7", "c3d2", "a6b7", "e2e4", "e7e6"});
  PgnTags tags;
  tags.date = "2026.12.17";
  const std::string pgn = WritePgn(game, tags);
  // The break falls between "9." and "c4": a move number and its move are separate tokens and may
  // be parted at the end of a line.
  const std::string movetext =
      "1. a4 b6 2. h4 c6 3. c3 f6 4. d4 Ba6 5. b4 c5 6. Kd2 Nh6 7. d5 Nc6 8. Rh2 Rb8 9.\n"
      "c4 Nf5 10. Kc3 Kf7 11. Kd2 Bb7 12. e4 e6 *\n";
  // If the text were shorter, the unsigned subtraction in the next check would wrap around and
  // substr would throw.
  ASSERT_GE(pgn.size(), movetext.size());
  EXPECT_EQ(pgn.substr(pgn.size() - movetext.size()), movetext);
  EXPECT_EQ(movetext.find('\n'), 80u);
}

TEST(PgnWrite, SetUpAndFenForAnotherStartAndBlackFirst) {
  // The start has only four FEN fields, and the expected tag adds the counters 0 1. Black moves
  // first, so the moves begin with "1..." and White's reply gets number 2.
  rules::ChessGame game = GameAt("4k3/8/8/8/3pP3/8/8/4K3 b - e3");
  Play(game, {"d4e3", "e1f1"});
  PgnTags tags;
  // Inside a tag value a quote and a backslash each take a backslash in front, so this name of six
  // characters is written with eight.
  tags.white = "Te\"st\\";
  const std::string pgn = WritePgn(game, tags);
  EXPECT_NE(pgn.find("[White \"Te\\\"st\\\\\"]\n"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1\"]\n"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("\n\n1... dxe3 2. Kf1 *\n"), std::string::npos) << pgn;
}

// Found by the PGN fuzzer: a set-up position without moves was written as the start position.
TEST(PgnWrite, APositionWithoutMovesKeepsItsFen) {
  const std::string pgn = WritePgn(GameAt("4k3/8/8/8/8/8/8/4K2R b K -"), {});
  EXPECT_NE(pgn.find("[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 1\"]\n\n*\n"), std::string::npos) << pgn;
}

// A game read and written with its own tags comes out as it went in; only Result follows the
// game, and SetUp and FEN follow its start.
TEST(PgnWrite, KeptTagsInTheirOrder) {
  const std::string study =
      "[Event \"Studie\"]\n[Site \"Saal 2\"]\n[Date \"1999.01.02\"]\n[Round \"3\"]\n[White \"Weiß, Anna\"]\n"
      "[Black \"Übel, Bert\"]\n[Result \"1-0\"]\n[Annotator \"C\"]\n[SetUp \"1\"]\n"
      "[FEN \"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 23\"]\n[PlyCount \"3\"]\n\n23... dxe3 24. Kf1 e2+ 1-0\n";
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> moreMoves;
    std::string result;  // given to the writer
    std::string expected;
  } cases[] = {
      {"written again as read", study, {}, "1-0", study},
      {"played on: the result as the game stands",
       study,
       {"f1f2"},
       "",
       "[Event \"Studie\"]\n[Site \"Saal 2\"]\n[Date \"1999.01.02\"]\n[Round \"3\"]\n[White \"Weiß, Anna\"]\n"
       "[Black \"Übel, Bert\"]\n[Result \"*\"]\n[Annotator \"C\"]\n[SetUp \"1\"]\n"
       "[FEN \"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 23\"]\n[PlyCount \"3\"]\n\n23... dxe3 24. Kf1 e2+ 25. Kf2 *\n"},
      {"castling the pieces do not allow: the start as read",
       "[White \"A\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w KQ - 4 9\"]\n[Black \"B\"]\n\n9. Kd1 *\n",
       {},
       "",
       "[White \"A\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n[Black \"B\"]\n\n1. Kd1 *\n"},
      {"no Result tag, no FEN tag", "[Event \"E\"]\n\n1. e4 *\n", {"e7e5"}, "", "[Event \"E\"]\n\n1. e4 e5 *\n"},
      {"FEN before SetUp: SetUp once, before it",
       "[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n[SetUp \"1\"]\n\n1. Kd1 *\n",
       {},
       "",
       "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n\n1. Kd1 *\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = ReadPgn(c.file);
    ASSERT_EQ(entries.size(), 1u);
    const auto* read = std::get_if<PgnGame>(&entries[0]);
    ASSERT_NE(read, nullptr) << std::get<PgnError>(entries[0]).ToolText();
    rules::ChessGame game = ReplayGame(*read);
    Play(game, c.moreMoves);
    PgnTags tags;
    tags.kept = read->tags;
    tags.result = c.result;
    EXPECT_EQ(WritePgn(game, tags), c.expected);
  }
  // A kept SetUp without a FEN tag, for a game that needs one: the FEN is added after the tags.
  PgnTags tags;
  tags.kept = {{"Event", "E"}, {"SetUp", "1"}};
  EXPECT_EQ(WritePgn(GameAt("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"), tags),
            "[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n\n*\n");
}

TEST(PgnWrite, RecordedMovesFromTheFirstEntryToTheEnd) {
  rules::ChessGame game = GameAt("4k3/1P6/8/8/8/8/8/4K3 b - -");
  Play(game, {"e8d7", "b7b8n", "d7c7"});
  // The game is sent to move 2 before the list is taken, and the list must still hold all three
  // moves, the promotion letter of the second included.
  ASSERT_TRUE(game.GoToMove(2, true));
  const std::vector<Move> expected = {testing::MoveOf("e8d7"), testing::MoveOf("b7b8n"), testing::MoveOf("d7c7")};
  EXPECT_EQ(RecordedMoves(game), expected);
}

TEST(PgnWrite, TheWholeRecordEvenAfterSteppingBack) {
  rules::ChessGame game;
  Play(game, {"e2e4", "e7e5", "g1f3"});
  ASSERT_TRUE(game.GoToMove(1, true));
  EXPECT_NE(WritePgn(game, {}).find("1. e4 e5 2. Nf3 *"), std::string::npos);
}

// Random games from the soak positions, with every promotion choice: written, read back, and
// the same moves and the same final position come out.
TEST(PgnWrite, RoundTripsOfRandomGames) {
  const char* const starts[] = {
      "startpos",
      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
      "r3k2r/pp1n1ppp/2p1pn2/q7/1bPP4/2N1PN2/PP1B1PPP/R2QKB1R w KQkq -",
      "8/5pk1/6p1/8/3P4/6P1/5PK1/8 w - -",
      "4k3/8/8/8/8/8/PPPP4/4K3 w - -",
      "r4rk1/1pp2ppp/p1n5/4p3/4P1n1/2N2N2/PPP2PPP/R4RK1 b - -",
      "4k3/PPP3P1/8/8/8/8/ppp3p1/4K3 b - -",
  };
  // A fixed seed and a plain remainder instead of a standard distribution give the same games with
  // every standard library, so a failure can be repeated.
  std::mt19937 random(20261216);
  int promotions = 0, castlings = 0, enPassants = 0;
  for (int round = 0; round < 4; ++round) {
    for (const char* start : starts) {
      rules::ChessGame game = GameAt(start);
      std::vector<Move> played;
      for (int ply = 0; ply < 160; ++ply) {
        std::vector<Move> legal;
        // White is 1 and Black 0, as PieceColorAt is compared below. That comparison stands in the
        // inner loop's condition, so a square without a piece of the side to move ends the loop at
        // once.
        const int side = game.WhiteToMove() ? 1 : 0;
        for (int f = 1; f <= 64; ++f)
          for (int t = 1; t <= 64 && game.PieceColorAt(rules::SquareFromIndex(f)) == side; ++t)
            if (game.IsLegalMove(rules::SquareFromIndex(f), rules::SquareFromIndex(t)))
              legal.push_back({rules::SquareFromIndex(f), rules::SquareFromIndex(t), '\0'});
        if (legal.empty()) break;
        Move move = legal[random() % legal.size()];
        // The piece and the en passant square must be read before PlayMove, because the move
        // empties its starting square and changes the turn.
        const char piece = rules::ToLowerAscii(game.PieceAt(move.from));
        const int rank = rules::RankOfSquare(move.to);
        if (piece == 'p' && (rank == 8 || rank == 1)) {
          // The legal moves were collected without a promotion letter, since IsLegalMove takes
          // only the two squares. A pawn reaching rank 1 or 8 gets its letter here.
          move.promotion = "qrbn"[random() % 4];
          ++promotions;
        }
        if (piece == 'k' && std::abs(rules::FileOfSquare(move.to) - rules::FileOfSquare(move.from)) == 2) ++castlings;
        if (piece == 'p' && move.to == game.EnPassant()) ++enPassants;
        ASSERT_TRUE(PlayMove(game, move));
        // This list is kept apart from the game's own record, so the moves read back are compared
        // with what was really played.
        played.push_back(move);
      }
      const std::string pgn = WritePgn(game, {});
      std::istringstream lines(pgn);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
      const auto entries = ReadPgn(pgn);
      ASSERT_EQ(entries.size(), 1u);
      const auto* read = std::get_if<PgnGame>(&entries[0]);
      ASSERT_NE(read, nullptr) << std::get<PgnError>(entries[0]).ToolText() << "\n" << pgn;
      EXPECT_EQ(read->moves, played) << pgn;
      EXPECT_EQ(WriteFen(ReplayGame(*read)), WriteFen(game)) << pgn;
    }
  }
  // The games did reach the moves that need care in SAN.
  EXPECT_GT(promotions, 0);
  EXPECT_GT(castlings, 0);
  EXPECT_GT(enPassants, 0);
}

// Notes go out as NAGs and comments after their moves, Black's move numbered after one, and a
// long comment wraps word by word; read back, every note is where it was.
TEST(PgnWrite, NotesAsNagsAndCommentsAndBackAgain) {
  rules::ChessGame game;
  Play(game, {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"});
  std::vector<MoveNote> notes(7);
  notes[2] = {{2}, "+0,10"};
  notes[5] = {{4}, "+9,99"};
  notes[6] = {{}, "Matt, weil der Springer auf f6 das Feld f7 nicht mehr decken kann und die Dame gedeckt steht"};
  PgnTags tags;
  tags.date = "2026.12.17";
  const std::string pgn = WritePgn(game, tags, notes);
  const std::string movetext =
      "1. e4 e5 2. Qh5 $2 {+0,10} 2... Nc6 3. Bc4 Nf6 $4 {+9,99} 4. Qxf7# {Matt, weil\n"
      "der Springer auf f6 das Feld f7 nicht mehr decken kann und die Dame gedeckt\n"
      "steht} 1-0\n";
  ASSERT_GE(pgn.size(), movetext.size());
  EXPECT_EQ(pgn.substr(pgn.size() - movetext.size()), movetext);

  const auto entries = ReadPgn(pgn);
  ASSERT_EQ(entries.size(), 1u);
  const auto* read = std::get_if<PgnGame>(&entries[0]);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->moves, RecordedMoves(game));
  EXPECT_EQ(read->notes, notes);
  EXPECT_EQ(WritePgn(ReplayGame(*read), tags, read->notes), pgn);

  // A brace inside a comment would end it: it is written as a space.
  rules::ChessGame opening;
  Play(opening, {"e2e4"});
  const std::string braced = WritePgn(opening, tags, {{{}, "a}b"}});
  EXPECT_EQ(braced.substr(braced.find("\n\n")), "\n\n1. e4 {a b} *\n");
}

// Without notes, or with empty ones, the movetext is as it always was; NAGs and comments in a
// variation or before the first move belong to no move of the main line.
TEST(PgnWrite, NoNotesNoChange) {
  rules::ChessGame game;
  Play(game, {"e2e4", "e7e5"});
  EXPECT_EQ(WritePgn(game, {}, std::vector<MoveNote>(2)), WritePgn(game, {}));
  // Only $10 follows a move of the main line, so e4 gets an empty note and e5 the NAG 10.
  const auto entries = ReadPgn("{Vorwort} $1 1. e4 (1. d4 $2 {Nebenweg}) e5 $10 *\n");
  const auto* read = std::get_if<PgnGame>(&entries.at(0));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->moves.size(), 2u);
  EXPECT_EQ(read->notes, (std::vector<MoveNote>{{}, {{10}, ""}}));
}
}  // namespace
}  // namespace kalvoran::notation

// Files as they come from elsewhere: each file of the corpus shows one thing other programs
// write, or one fault, and the table gives its reading, game by game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/notation/Pgn.h"

namespace kalvoran::notation {
namespace {

std::string Corpus(const std::string& name) {
  std::ifstream in(std::string(KALVORAN_PGN_CORPUS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game as its moves and the position it ends in; an error as the window says it.
std::string Reading(const PgnEntry& entry) {
  if (const auto* error = std::get_if<PgnError>(&entry)) return error->GermanText();
  const auto& game = std::get<PgnGame>(entry);
  std::string text = "moves";
  for (const Move& move : game.moves) {
    text += ' ';
    text += CoordinateText(move);
  }
  text += " | ";
  text += WriteFen(ReplayGame(game));
  return text;
}

std::vector<std::string> Readings(const std::string& file, GameEnd end = GameEnd::RulesOfChess) {
  std::vector<std::string> readings;
  for (const PgnEntry& entry : ReadPgn(Corpus(file), end)) readings.push_back(Reading(entry));
  return readings;
}

TEST(PgnImport, EachFileReadsAsExpected) {
  const struct {
    const char* file;
    std::vector<std::string> readings;
  } cases[] = {
      // A repetition is a draw only when claimed: both games go on to their last move, the second
      // one never even repeated (its placements came back with the other side to move).
      {"repetition-read-past.pgn",
       {"moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 e2e4 e7e5 | "
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 6",
        "moves a1a3 e8d8 a3a2 d8e8 a2a1 e8d8 a1a3 d8e8 a3a2 e8d8 a2a1 d8e8 e1d2 e8d7 | 8/3k4/8/8/8/8/3K4/R7 w - - 14 "
        "8"}},
      // The rook taken on h8 takes Black's short castling with it, for good.
      {"castling-corner-taken.pgn",
       {"moves a1h8 | r3k2B/8/8/8/8/8/8/4K3 b q - 0 1", "Partie 2: Zug 4 (O-O) ist in dieser Stellung nicht erlaubt."}},
      {"variants.pgn",
       {"Partie 1: Variante „Chess960“ wird nicht unterstützt.",
        "Partie 2: Variante „fischerandom“ wird nicht unterstützt.",
        "Partie 3: Variante „Atomic“ wird nicht unterstützt.",
        "Partie 4: Variante „crazyhouse“ wird nicht unterstützt.",
        "moves e2e4 | rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "moves d2d4 | rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1",
        "moves c2c4 | rnbqkbnr/pppppppp/8/8/2P5/8/PP1PPPPP/RNBQKBNR b KQkq c3 0 1"}},
      {"tag-sections-only.pgn",
       {"moves | rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "moves | rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "moves | rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}},
      {"coordinate-moves.pgn",
       {"moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 | r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4",
        "moves e7e8q h7g7 e8e7 g7g8 | 6k1/4Q3/8/8/8/8/8/K7 w - - 3 3"}},
      {"comma-between-moves.pgn",
       {"Partie 1: Bei Zug 1 trennt ein Komma die Züge; PGN trennt sie mit Leerzeichen.",
        "moves d2d4 d7d5 | rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 2"}},
      {"html-line-break.pgn",
       {"Partie 1: Bei Zug 2 steht ein HTML-Zeilenumbruch („<br>“) im Text.",
        "moves d2d4 d7d5 | rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 2"}},
      // A byte-order mark, CRLF, escaped quotes, a comment opening a variation, NAGs after
      // comments, a FEN whose move number is 0.
      {"import-forms.pgn",
       {"moves e2e4 e7e5 g1f3 b8c6 | r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
        "moves e2e4 e8d7 | 8/3k4/8/8/4P3/8/8/4K3 w - - 1 2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Readings(c.file), c.readings) << c.file;
}

// Each tag section is a game of its own, with its own tags.
TEST(PgnImport, TagSectionsWithoutMovesAreGamesOfTheirOwn) {
  const auto entries = ReadPgn(Corpus("tag-sections-only.pgn"));
  ASSERT_EQ(entries.size(), 3u);
  const char* const events[] = {"Eins", "Zwei", "Drei"};
  const char* const sites[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& game = std::get<PgnGame>(entries[i]);
    EXPECT_EQ(game.tags.size(), 2u);
    EXPECT_EQ(game.Tag("Event"), events[i]);
    EXPECT_EQ(game.Tag("Site"), sites[i]);
    EXPECT_EQ(game.result, "*");
  }
}

// The window plays on from the game it loads, so it reads up to where our rules end the game:
// the third occurrence of a placement, whoever is to move.
TEST(PgnImport, ForTheWindowOurRepetitionRuleEndsTheGame) {
  const auto entries = ReadPgn(Corpus("repetition-read-past.pgn"), GameEnd::ProgramRules);
  ASSERT_EQ(entries.size(), 2u);
  const auto& knights = std::get<PgnGame>(entries[0]);
  EXPECT_EQ(knights.moves.size(), 8u);
  EXPECT_EQ(knights.stoppedAtMove, 5);
  const auto& rook = std::get<PgnGame>(entries[1]);
  EXPECT_EQ(rook.moves.size(), 12u);
  EXPECT_EQ(rook.stoppedAtMove, 7);
}

// The console tool names the fault in English.
TEST(PgnImport, TheToolNamesTheFault) {
  const struct {
    const char* file;
    const char* tool;
  } cases[] = {
      {"variants.pgn", "game 1: unsupported variant Chess960"},
      {"comma-between-moves.pgn", "game 1, move 1: comma between moves"},
      {"html-line-break.pgn", "game 1, move 2: HTML line break"},
  };
  for (const auto& c : cases) {
    const auto entries = ReadPgn(Corpus(c.file));
    ASSERT_FALSE(entries.empty()) << c.file;
    const auto* error = std::get_if<PgnError>(&entries.front());
    ASSERT_NE(error, nullptr) << c.file;
    EXPECT_EQ(error->ToolText(), c.tool);
  }
}

}  // namespace
}  // namespace kalvoran::notation

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/notation/Pgn.h"

namespace kalvoran::notation {
namespace {

std::string Corpus(const std::string& name) {
  std::ifstream in(std::string(KALVORAN_PGN_CORPUS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Coordinates(const PgnGame& game) {
  std::string text;
  for (const Move& move : game.moves) {
    if (!text.empty()) text += ' ';
    text += CoordinateText(move);
  }
  return text;
}

const PgnGame& GameOf(const PgnEntry& entry) {
  if (const auto* error = std::get_if<PgnError>(&entry)) ADD_FAILURE() << error->GermanText();
  static const PgnGame kNone;
  const auto* game = std::get_if<PgnGame>(&entry);
  return game ? *game : kNone;
}

// One file with every element of the syntax: a byte-order mark, CRLF, "%" lines, escaped tag
// values, comments of both kinds, nested variations, NAGs and suffixes, both forms of move
// numbers, SetUp/FEN, "0-0", "e.p." and all four result tokens.
TEST(PgnRead, EveryElementOfTheSyntax) {
  const auto entries = ReadPgn(Corpus("syntax.pgn"));
  ASSERT_EQ(entries.size(), 4u);

  const PgnGame& ruy = GameOf(entries[0]);
  EXPECT_EQ(ruy.Tag("Event"), "Vereinsmeisterschaft \"A\"");
  EXPECT_EQ(ruy.Tag("Site"), "Saal \\ 2");
  EXPECT_EQ(ruy.Tag("White"), "Weiß, Anna");
  EXPECT_EQ(ruy.tags.size(), 7u);
  EXPECT_EQ(Coordinates(ruy),
            "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6b8 d2d4 b8d7");
  EXPECT_EQ(ruy.result, "1-0");
  EXPECT_EQ(ruy.stoppedAtMove, 0);

  const PgnGame& study = GameOf(entries[1]);
  EXPECT_FALSE(study.start.whiteToMove);
  EXPECT_EQ(study.start.fullMoveNumber, 23);
  EXPECT_EQ(Coordinates(study), "d4e3 e1f1 e3e2 f1e2");
  EXPECT_EQ(study.result, "*");
  EXPECT_EQ(WriteFen(ReplayGame(study)), "4k3/8/8/8/8/8/4K3/8 b - - 0 3");

  const PgnGame& mate = GameOf(entries[2]);
  EXPECT_EQ(Coordinates(mate), "f2f3 e7e5 g2g4 d8h4");
  EXPECT_EQ(mate.result, "0-1");

  // By the rules of chess a repetition is a draw only when claimed: the file's fifth move is read.
  const PgnGame& draw = GameOf(entries[3]);
  EXPECT_EQ(draw.moves.size(), 9u);
  EXPECT_EQ(draw.stoppedAtMove, 0);
  EXPECT_EQ(draw.result, "1/2-1/2");
}

// The window plays on from the game it loads: read for it, the game ends at the third repetition
// as our rules count it, and the file's fifth move is left out.
TEST(PgnRead, TheProgramsRulesEndAGameAtTheThirdRepetition) {
  const auto entries = ReadPgn(Corpus("syntax.pgn"), GameEnd::ProgramRules);
  ASSERT_EQ(entries.size(), 4u);
  const PgnGame& draw = GameOf(entries[3]);
  EXPECT_EQ(draw.moves.size(), 8u);
  EXPECT_EQ(draw.stoppedAtMove, 5);
  EXPECT_EQ(draw.result, "1/2-1/2");
  EXPECT_EQ(GameOf(entries[0]).moves.size(), 20u);
}

TEST(PgnRead, ABrokenGameIsReportedAndReadingGoesOn) {
  const auto entries = ReadPgn(Corpus("errors.pgn"));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(Coordinates(GameOf(entries[0])), "d2d4 d7d5");
  EXPECT_EQ(Coordinates(GameOf(entries[4])), "c2c4 c7c5");

  const struct {
    std::size_t entry;
    PgnError::Kind kind;
    int moveNumber;
    const char* german;
  } errors[] = {
      {1, PgnError::Kind::IllegalMove, 3, "Partie 2: Zug 3 (Qh5) ist in dieser Stellung nicht erlaubt."},
      {2, PgnError::Kind::Syntax, 1, "Partie 3: Der Text ist bei Zug 1 nicht lesbar."},
      {3, PgnError::Kind::BadFen, 1, "Partie 4: Die Stellung im FEN-Tag ist ungültig."},
  };
  for (const auto& e : errors) {
    const auto* error = std::get_if<PgnError>(&entries[e.entry]);
    ASSERT_NE(error, nullptr) << e.entry;
    EXPECT_EQ(error->kind, e.kind) << e.entry;
    EXPECT_EQ(error->game, static_cast<int>(e.entry) + 1);
    EXPECT_EQ(error->moveNumber, e.moveNumber) << e.entry;
    EXPECT_EQ(error->GermanText(), e.german);
  }
  EXPECT_EQ(std::get<PgnError>(entries[1]).ToolText(), "game 2, move 3: illegal move Qh5");
}

// Line breaks of a web page in any case are named; a '%' starts a comment only at a line's start,
// and a ')' closes only a variation opened before it.
TEST(PgnRead, WhatIsNoPartOfTheMovetextIsNamedWithItsMove) {
  const struct {
    const char* text;
    const char* german;
  } cases[] = {
      {"1. e4 e5<BR>2. Nf3 *", "Partie 1: Bei Zug 2 steht ein HTML-Zeilenumbruch („<br>“) im Text."},
      {"1. e4 e5 2. Nf3<Br/>Nc6 *", "Partie 1: Bei Zug 2 steht ein HTML-Zeilenumbruch („<br>“) im Text."},
      {"1. e4 e5 % no comment here\n2. Nf3 *", "Partie 1: Der Text ist bei Zug 2 nicht lesbar."},
      {"1. e4 e5 ) 2. Nf3 *", "Partie 1: Zug 2 ()) ist kein lesbarer Zug."},
  };
  for (const auto& c : cases) {
    const auto entries = ReadPgn(c.text);
    ASSERT_EQ(entries.size(), 1u) << c.text;
    const auto* error = std::get_if<PgnError>(&entries[0]);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->GermanText(), c.german) << c.text;
  }
}

// A FEN tag must give a position that can be played; rights it cannot have are dropped.
TEST(PgnRead, AFenTagIsCheckedAsEveryPositionIs) {
  const struct {
    const char* fen;
    const char* german;  // empty: read
    const char* tool;
  } cases[] = {
      {"8/8/8/8/8/8/8/8 w - - 0 1",
       "Partie 1: Die Stellung im FEN-Tag ist ungültig: Jede Seite braucht genau einen König.",
       "game 1, move 1: bad FEN tag: not one king each"},
      {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1",
       "Partie 1: Die Stellung im FEN-Tag ist ungültig: Auf der ersten und der letzten Reihe darf kein Bauer stehen.",
       "game 1, move 1: bad FEN tag: pawn on the first or last rank"},
      {"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",
       "Partie 1: Die Stellung im FEN-Tag ist ungültig: Der schwarze König steht im Schach, obwohl Weiß am Zug ist.",
       "game 1, move 1: bad FEN tag: black in check with white to move"},
      {"4k3/8/8/8/8/8/8/R3K3 w KQkq e6 0 1", "", ""},
  };
  for (const auto& c : cases) {
    const auto entries = ReadPgn(std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]\n\n*\n");
    ASSERT_EQ(entries.size(), 1u) << c.fen;
    const auto* error = std::get_if<PgnError>(&entries[0]);
    if (std::string(c.german).empty()) {
      ASSERT_EQ(error, nullptr) << error->GermanText();
      EXPECT_EQ(WriteFen(ReplayGame(std::get<PgnGame>(entries[0]))), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
      continue;
    }
    ASSERT_NE(error, nullptr) << c.fen;
    EXPECT_EQ(error->kind, PgnError::Kind::BadFen) << c.fen;
    EXPECT_EQ(error->GermanText(), c.german);
    EXPECT_EQ(error->ToolText(), c.tool);
  }
}

TEST(PgnRead, OddButHarmlessInput) {
  const struct {
    const char* text;
    std::size_t games;
    const char* moves;  // of the first game
  } cases[] = {
      {"", 0, ""},
      {"  \n\n", 0, ""},
      {"1. e4 e5", 1, "e2e4 e7e5"},                     // no tags, no result
      {"1. e4 1... e5 2. Nf3 *", 1, "e2e4 e7e5 g1f3"},  // a number before Black's move
      {"[Event \"a\"]\n*\n[Event \"b\"]\n*", 2, ""},    // games without moves
      {"1. e4 (1. d4 (1. c4) 1... d5) e5 *", 1, "e2e4 e7e5"},
      {"1. e4 e5 2. Nf3 Nc6\n[Event \"next\"]\n1. d4 *", 2, "e2e4 e7e5 g1f3 b8c6"},  // a game without a result
      {"1. e4 d5 2. e:d5 *", 1, "e2e4 d7d5 e4d5"},                                   // a capture marked with a colon
      {"1. e4 (1. d4 1-0) e5 *", 1, "e2e4 e7e5"},  // a result inside a variation ends nothing
  };
  for (const auto& c : cases) {
    const auto entries = ReadPgn(c.text);
    ASSERT_EQ(entries.size(), c.games) << c.text;
    if (c.games > 0) { EXPECT_EQ(Coordinates(GameOf(entries[0])), c.moves) << c.text; }
  }
}

}  // namespace
}  // namespace kalvoran::notation

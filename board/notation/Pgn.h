#pragma once
// PGN: games as text, read from files of many games and written with the program's tags.
// A game read is followed move by move with the game model's legality test, so every move in
// the result is legal by the rules of chess; a game that cannot be read becomes an error that
// names the game and the move or the fault, and reading goes on with the next game.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "board/notation/Fen.h"
#include "board/notation/PositionCheck.h"
#include "board/notation/San.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::notation {

// What a move of the main line carries besides itself: numeric annotation glyphs (2 for "?",
// 4 for "??") and a comment.
struct MoveNote {
  std::vector<int> nags;
  std::string comment;  // the comments after the move, joined by a space; no '}' in it
  bool operator==(const MoveNote&) const = default;
};

struct PgnGame {
  std::vector<std::pair<std::string, std::string>> tags;  // in file order, escapes resolved
  FenPosition start;                                      // the start position, or the FEN tag's
  std::vector<Move> moves;
  // notes[i] goes with moves[i]; the list ends with the last move that has a note (empty in a
  // game without any).
  std::vector<MoveNote> notes;
  std::string result = "*";  // the result token, or "*" when the file gave none
  // Read with GameEnd::ProgramRules, our rules ended the game (a threefold repetition as the
  // program counts it) before the file's last move: the moves stop there, and this is the move
  // number where the rest began.
  int stoppedAtMove = 0;

  // The value of a tag, empty when absent.
  std::string Tag(std::string_view name) const;
};

struct PgnError {
  // Notation: the text breaks the notation itself (detail names how); Variant: the game is
  // of another variant of chess (san holds its name).
  enum class Kind { Syntax, BadFen, IllegalMove, Notation, Variant };
  Kind kind = Kind::Syntax;
  int game = 0;        // 1 for the first game of the file
  int moveNumber = 0;  // the number of the move (as the file counts), 0 before the first move
  std::string san;     // the move text that failed
  std::string detail;  // what was wrong, in a few English words
  // Why the position of a FEN tag cannot be played, when that was wrong.
  std::optional<PositionFault> fault;

  // "Partie 2: Zug 23 (Sf3xe5) ist in dieser Stellung nicht erlaubt."
  std::string GermanText() const;
  // "game 2, move 23: illegal move Nf3xe5"
  std::string ToolText() const;
};

using PgnEntry = std::variant<PgnGame, PgnError>;

// Where the moves of a game stop.
enum class GameEnd {
  // By the rules of chess: a repetition is a draw only when claimed, so the movetext is read
  // to its end.
  RulesOfChess,
  // Also where the program's own rule ends a game, at the third occurrence of a placement (the
  // window plays on from the game it loads).
  ProgramRules,
};

// Every game of a PGN text (UTF-8 with or without a byte-order mark, LF or CRLF).
std::vector<PgnEntry> ReadPgn(std::string_view text, GameEnd end = GameEnd::RulesOfChess);

// The game in a fresh game model that follows the rules of chess (a repetition ends nothing):
// start position, then every move through ExecuteMove.
rules::ChessGame ReplayGame(const PgnGame& game);

struct PgnTags {
  std::string site = "?";
  std::string date = "????.??.??";  // "YYYY.MM.DD"
  std::string white = "Mensch";     // or "Computer (Stufe N)"
  std::string black = "Mensch";
  std::string result;  // empty: as the final position says ("1-0", "0-1", "1/2-1/2" or "*")
  // The tags of a game read, in their order. When there are any, they are written instead of
  // the fields above: Result with the result, SetUp and FEN as the record begins; a FEN tag
  // that still gives that start keeps its text, and the moves are numbered from its move.
  std::vector<std::pair<std::string, std::string>> kept;
};

// The game's record from its first entry to its end, as PGN: the seven tags (or the kept ones),
// SetUp and FEN when it did not begin at the start position, the moves wrapped at 80 columns,
// the result. notes[i], where given, follows the i-th move: its NAGs, then its comment.
std::string WritePgn(const rules::ChessGame& game, const PgnTags& tags, const std::vector<MoveNote>& notes = {});

// The moves of the game's record from its first entry to its end.
std::vector<Move> RecordedMoves(const rules::ChessGame& game);
// The position where the game's record begins (its counters 0 and 1).
FenPosition RecordStart(const rules::ChessGame& game);

}  // namespace kalvoran::notation

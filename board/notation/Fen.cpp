/*
 * Converts between FEN text, the plain fields of a FenPosition and a game model. Reading checks
 * the text field by field and stops at the first fault with an English reason, which can then be
 * turned into a German sentence by its opening words. Setting up a game hands over the position
 * but not the two counters; writing from a game therefore derives them from its record, while
 * writing from a FenPosition prints the stored ones. Both writers share the helpers for placement
 * and castling rights.
 */
#include "board/notation/Fen.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "board/rules/Castling.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;
using rules::MoveInfo;
using rules::Square;

bool IsFenPiece(char c) { return c != ' ' && rules::IsPieceLetter(c); }

// The whole text must be a number from 0 up: "12x" fails because parsing stops before its end, and
// a negative or overflowing value fails too.
std::optional<int> Counter(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Needs all 64 letters, since the index is not checked. Runs of empty squares become one digit:
// four spaces, 'P' and three spaces give "4P3".
std::string PlacementText(const std::string& placement) {
  std::string text;
  for (int rank = 0; rank < 8; ++rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const char c = placement[static_cast<std::size_t>(rank * 8 + file)];
      if (c == ' ') {
        ++empty;
        continue;
      }
      if (empty > 0) text += static_cast<char>('0' + empty);
      empty = 0;
      text += c;
    }
    // A run that reaches the h-file has no piece after it to write it out, so it is written here.
    if (empty > 0) text += static_cast<char>('0' + empty);
    if (rank < 7) text += '/';
  }
  return text;
}

std::string CastlingText(rules::CastleSet rights) {
  std::string text;
  if (rights & rules::CanStillCastle::WhiteKingSide) text += 'K';
  if (rights & rules::CanStillCastle::WhiteQueenSide) text += 'Q';
  if (rights & rules::CanStillCastle::BlackKingSide) text += 'k';
  if (rights & rules::CanStillCastle::BlackQueenSide) text += 'q';
  return text.empty() ? "-" : text;
}

// A move recorded from `entry` reset the fifty-move count: a pawn moved or a piece was taken.
bool ResetsClock(const MoveInfo& entry) {
  // The placement is the one before the move, so the target square still shows what was taken. An
  // en-passant capture finds it empty but counts through the pawn that moved.
  const char moved = entry.Placement[rules::PlacementIndex(entry.FromSq)];
  const char target = entry.Placement[rules::PlacementIndex(entry.ToSq)];
  return moved == 'P' || moved == 'p' || target != ' ';
}

// Walks the record backwards one half-move at a time, from the last move played to White's first.
// With White to move at 2 it looks at Black's entry 1, then White's entry 1; two knight moves
// there give 2. Only recorded moves count, so a game just set up from a FEN starts again at 0.
int HalfMovesSinceReset(const ChessGame& game) {
  int count = 0;
  int n = game.CurrentMove();
  bool white = game.WhiteToMove();
  while (n > 1 || !white) {
    if (white) {
      --n;
      white = false;
    } else {
      white = true;
    }
    const MoveInfo& entry = game.RecordEntry(n, white);
    // An entry without a position or move ends the walk, for instance where the record begins with
    // Black's move.
    if (!entry.HasPosition || !entry.HasMove || entry.Placement.size() != 64) break;
    if (ResetsClock(entry)) break;
    ++count;
  }
  return count;
}
}  // namespace

std::array<char, 66> FenPosition::BoardSquares() const {
  // Zero-filled, so [65] stays NUL, as do the squares a placement shorter than 64 letters doesn't
  // reach.
  std::array<char, 66> squares{};
  squares[0] = ' ';
  for (std::size_t i = 0; i < 64 && i < placement.size(); ++i)
    squares[static_cast<std::size_t>(rules::SquareIndex(rules::SquareAtPlacementIndex(i)))] = placement[i];
  return squares;
}

FenPosition StartPosition() {
  // Parsed once: a file of thousands of games asks for it once a game.
  static const FenPosition start = [] {
    std::string error;
    // Dereferenced without a test: kStartFen must stay a text that ParseFen accepts.
    return *ParseFen(kStartFen, error);
  }();
  return start;
}

std::string GermanFenMessage(std::string_view error) {
  struct Reason {
    std::string_view english, german;
  };
  // Each English text must match the beginning of a reason set in ParseFen. If the wording changes
  // there alone, the general sentence above is given instead. For "bad character in placement: x"
  // the "%" becomes "x".
  static constexpr Reason kReasons[] = {
      {"empty position", "Der Text enthält keine Stellung."},
      {"bad character in placement: ", "Das Zeichen „%“ ist keine Figur."},
      {"placement must describe", "Die Figurenstellung beschreibt nicht acht Reihen zu je acht Feldern."},
      {"side to move", "Am Zug ist „w“ (Weiß) oder „b“ (Schwarz)."},
      {"bad castling field", "Die Rochaderechte sind nicht lesbar."},
      {"bad en-passant square", "Das En-passant-Feld ist kein Feld des Bretts."},
  };
  std::string reason = "Der Text ist nicht lesbar.";
  for (const Reason& r : kReasons) {
    if (error.substr(0, r.english.size()) != r.english) continue;
    reason = r.german;
    // The offending character takes the place of "%".
    if (const auto mark = reason.find('%'); mark != std::string::npos)
      reason.replace(mark, 1, error.substr(r.english.size()));
  }
  return "Die Stellung (FEN) ist ungültig: " + reason;
}

bool LooksLikePosition(const std::string& text) { return text == "startpos" || text.find('/') != std::string::npos; }

// On success `error` is left as it was, so callers must go by the returned optional.
std::optional<FenPosition> ParseFen(std::string_view text, std::string& error) {
  if (text == "startpos") return ParseFen(kStartFen, error);
  std::istringstream in{std::string(text)};
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  if (fields.empty()) {
    error = "empty position";
    return std::nullopt;
  }
  FenPosition pos;
  // Placement: ranks 8 … 1 separated by '/'.
  int rank = 0, file = 0;
  // Leaving this loop early reports nothing itself; it leaves a rank or file count that the test
  // after the loop refuses. A ninth square gives file 9, a '/' after seven squares leaves file 7,
  // and an eighth '/' gives rank 8.
  for (char c : fields[0]) {
    if (c == '/') {
      if (file != 8) break;
      ++rank;
      file = 0;
      if (rank > 7) break;
      continue;
    }
    if (c >= '1' && c <= '8') {
      file += c - '0';
      // Digits are expanded to spaces, so the placement always has one letter per square counted
      // in `file`.
      pos.placement.append(static_cast<std::size_t>(c - '0'), ' ');
    } else if (IsFenPiece(c)) {
      ++file;
      pos.placement += c;
    } else {
      error = std::string("bad character in placement: ") + c;
      return std::nullopt;
    }
    if (file > 8) break;
  }
  if (rank != 7 || file != 8 || pos.placement.size() != 64) {
    error = "placement must describe 8 ranks of 8 squares";
    return std::nullopt;
  }
  if (fields.size() > 1) {
    if (fields[1] != "w" && fields[1] != "b") {
      error = "side to move must be w or b";
      return std::nullopt;
    }
    pos.whiteToMove = fields[1] == "w";
  }
  if (fields.size() > 2 && fields[2] != "-") {
    // Order doesn't matter and a repeated letter sets the same bit again. A field of "-" leaves
    // the rights at 0.
    for (char c : fields[2]) {
      switch (c) {
        case 'K': pos.castling |= rules::CanStillCastle::WhiteKingSide; break;
        case 'Q': pos.castling |= rules::CanStillCastle::WhiteQueenSide; break;
        case 'k': pos.castling |= rules::CanStillCastle::BlackKingSide; break;
        case 'q': pos.castling |= rules::CanStillCastle::BlackQueenSide; break;
        default: error = "bad castling field"; return std::nullopt;
      }
    }
  }
  if (fields.size() > 3 && fields[3] != "-") {
    const Square ep = rules::ParseSquare(fields[3]);
    // The first letter is tested as well, so that "E3" is refused whatever ParseSquare makes of
    // capitals.
    if (fields[3][0] < 'a' || ep == Square::None) {
      error = "bad en-passant square";
      return std::nullopt;
    }
    pos.enPassant = rules::SquareIndex(ep);
  }
  // The counters are kept when they are numbers; the board has no use for them.
  if (fields.size() > 4) pos.halfMoveClock = Counter(fields[4]).value_or(0);
  // Move numbers start at 1, so "0" is raised to 1, the same value a missing or unreadable field
  // gets.
  if (fields.size() > 5) pos.fullMoveNumber = std::max(1, Counter(fields[5]).value_or(1));
  return pos;
}

// The reset has to come first, since the setters after it replace parts of the fresh game. The
// placement is expected to hold 64 letters, as ParseFen delivers it.
void SetUpGame(ChessGame& game, const FenPosition& position) {
  game.ResetGame();
  game.SetPosition(position.placement);
  game.SetWhiteToMove(position.whiteToMove);
  game.SetCastlingAllowed(position.castling);
  game.SetEnPassant(rules::SquareFromIndex(position.enPassant));
}

std::string WriteFen(const ChessGame& game) {
  // A right whose king or rook has left its square cannot be offered, whatever the game holds.
  const rules::CastleSet rights =
      rules::RightsStanding(game.CastlingAllowed(), [&](Square s) { return game.PieceAt(s); });
  return PlacementText(game.Position()) + (game.WhiteToMove() ? " w " : " b ") + CastlingText(rights) + " " +
         rules::SquareName(game.EnPassant()) + " " + std::to_string(HalfMovesSinceReset(game)) + " " +
         std::to_string(game.CurrentMove());
}

// Unlike the version for a game, this one doesn't compare the castling rights with the pieces. The
// placement must be filled: a default-constructed FenPosition has an empty one.
std::string WriteFen(const FenPosition& position) {
  return PlacementText(position.placement) + (position.whiteToMove ? " w " : " b ") +
         CastlingText(static_cast<rules::CastleSet>(position.castling)) + " " +
         rules::SquareName(rules::SquareFromIndex(position.enPassant)) + " " + std::to_string(position.halfMoveClock) +
         " " + std::to_string(position.fullMoveNumber);
}

}  // namespace kalvoran::notation

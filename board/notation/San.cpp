#include "board/notation/San.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/rules/Castling.h"
#include "board/rules/Steps.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;
using rules::Square;

// The letters SAN names pieces by, and those a pawn may become (upper case).
constexpr bool IsPieceLetter(char c) { return c == 'K' || c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }
constexpr bool IsPromotionLetter(char c) { return c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }

bool IsPawn(char letter) { return letter == 'P' || letter == 'p'; }

bool ReachesLastRank(const ChessGame& game, Square from, Square to) {
  return IsPawn(game.PieceAt(from)) && (rules::RankOfSquare(to) == 8 || rules::RankOfSquare(to) == 1);
}

bool IsCapture(const ChessGame& game, Square from, Square to) {
  if (game.PieceAt(to) != ' ') return true;
  return IsPawn(game.PieceAt(from)) && to == game.EnPassant() && rules::FileOfSquare(from) != rules::FileOfSquare(to);
}

const rules::Castling* CastlingOf(const ChessGame& game, Square from, Square to) {
  const rules::Castling* castling = rules::CastlingFor(from, to);
  return castling != nullptr && game.PieceAt(from) == castling->king ? castling : nullptr;
}

bool SideToMoveInCheck(const ChessGame& game) {
  return game.WhiteToMove() ? game.WhiteKingAttackedAfter(Square::None, Square::None)
                            : game.BlackKingAttackedAfter(Square::None, Square::None);
}

std::string Disambiguation(const ChessGame& game, const Move& move) {
  bool rival = false, sameFile = false, sameRank = false;
  for (const Move& other : game.LegalMovesTo(move.to)) {
    if (other.from == move.from || game.PieceAt(other.from) != game.PieceAt(move.from)) continue;
    rival = true;
    sameFile = sameFile || rules::FileOfSquare(other.from) == rules::FileOfSquare(move.from);
    sameRank = sameRank || rules::RankOfSquare(other.from) == rules::RankOfSquare(move.from);
  }
  std::string name = rules::SquareName(move.from);
  if (!rival) return "";
  if (!sameFile) return name.substr(0, 1);
  if (!sameRank) return name.substr(1, 1);
  return name;
}

// The text of a SAN without what a reader ignores: check marks, annotations, "e.p.".
std::string Core(std::string_view san) {
  std::string text(san);
  // "e.p." ends a move where it stands; a move of a few letters is looked through by hand.
  for (std::size_t at = 0; at + 4 <= text.size(); ++at)
    if (text[at] == 'e' && text[at + 1] == '.' && text[at + 2] == 'p' && text[at + 3] == '.') {
      text.erase(at);
      break;
    }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
    text.pop_back();
  return text;
}

struct Pattern {
  char piece = 'P';        // upper case; '\0' for a coordinate move, whose origin names the piece
  int file = 0, rank = 0;  // disambiguation, 0 when absent
  Square to = Square::None;
  char promotion = '\0';
  int castleFile = 0;  // 7 for O-O, 3 for O-O-O
};

// The square of a file letter ('a'…'h') and a rank digit; None for anything else.
constexpr Square SquareNamed(char file, char rank) {
  return file >= 'a' && file <= 'h' && rank >= '1' && rank <= '8' ? rules::SquareAt(file - 'a' + 1, rank - '0')
                                                                  : Square::None;
}

// "g1f3", "e7e8q": the origin and target squares without a piece letter, a promotion letter in
// lower case. Unambiguous, since the origin holds one piece.
std::optional<Pattern> ParseCoordinates(std::string_view text) {
  const auto square = [&](std::size_t at) { return SquareNamed(text[at], text[at + 1]); };
  if ((text.size() != 4 && text.size() != 5) || square(0) == Square::None || square(2) == Square::None)
    return std::nullopt;
  if (text.size() == 5 && std::string_view("qrbn").find(text[4]) == std::string_view::npos) return std::nullopt;
  const Square from = square(0);
  return Pattern{.piece = '\0',
                 .file = rules::FileOfSquare(from),
                 .rank = rules::RankOfSquare(from),
                 .to = square(2),
                 .promotion = text.size() == 5 ? text[4] : '\0'};
}

std::optional<Pattern> Parse(std::string_view text) {
  Pattern p;
  if (text == "O-O" || text == "0-0") {
    p.castleFile = 7;
    return p;
  }
  if (text == "O-O-O" || text == "0-0-0") {
    p.castleFile = 3;
    return p;
  }
  if (auto coordinates = ParseCoordinates(text)) return coordinates;
  // The text without capture marks and hyphens. A move keeps at most seven letters (piece,
  // origin, target, "=" and promotion piece): anything longer is no move.
  std::array<char, 8> letters{};
  std::size_t count = 0;
  for (char c : text) {
    if (c == 'x' || c == ':' || c == '-') continue;
    if (count == letters.size()) return std::nullopt;
    letters[count++] = c;
  }
  std::string_view rest(letters.data(), count);
  if (!rest.empty() && IsPieceLetter(rest.front())) {
    p.piece = rest.front();
    rest.remove_prefix(1);
  }
  // A promotion piece at the end, with or without "="; after "=" also in lower case.
  const bool afterEquals = rest.size() >= 2 && rest[rest.size() - 2] == '=';
  if (!rest.empty() &&
      (IsPromotionLetter(rest.back()) || (afterEquals && IsPromotionLetter(rules::ToUpperAscii(rest.back()))))) {
    p.promotion = rules::ToLowerAscii(rest.back());
    rest.remove_suffix(afterEquals ? 2 : 1);
  }
  if (rest.size() < 2 || rest.size() > 4) return std::nullopt;
  p.to = SquareNamed(rest[rest.size() - 2], rest.back());
  if (p.to == Square::None) return std::nullopt;
  for (char c : rest.substr(0, rest.size() - 2)) {
    if (c >= 'a' && c <= 'h' && p.file == 0)
      p.file = c - 'a' + 1;
    else if (c >= '1' && c <= '8' && p.rank == 0)
      p.rank = c - '0';
    else
      return std::nullopt;
  }
  return p;
}

// The squares from which a piece of the side to move, named by its letter (upper case), could
// reach `to` by its way of moving; the legality test then decides. A pawn comes from one or two
// squares behind on its own file or a file beside, a knight from a knight's step away, a king
// from next door (its castling is named only as "O-O" or "O-O-O"), a sliding piece from the
// first occupied square along each of its lines.
template <class Add>
void ForEachOrigin(const ChessGame& game, char piece, Square to, const Add& add) {
  const int file = rules::FileOfSquare(to), rank = rules::RankOfSquare(to);
  const auto from = [&](int df, int dr) { return rules::SquareAt(file + df, rank + dr); };
  const auto steps = [&](const int(*offsets)[2], int count) {
    for (int i = 0; i < count; ++i)
      if (const Square s = from(offsets[i][0], offsets[i][1]); s != Square::None) add(s);
  };
  const auto lines = [&](const int(*offsets)[2]) {
    for (int i = 0; i < 4; ++i)
      for (int k = 1; k <= 7; ++k) {
        const Square s = from(k * offsets[i][0], k * offsets[i][1]);
        if (s == Square::None) break;
        if (game.PieceAt(s) != ' ') {
          add(s);
          break;
        }
      }
  };
  switch (piece) {
    case 'P': {
      const int behind = game.WhiteToMove() ? -1 : 1;
      for (int df = -1; df <= 1; ++df)
        for (int dr = 1; dr <= 2; ++dr)
          if (const Square s = from(df, dr * behind); s != Square::None) add(s);
      break;
    }
    case 'N': steps(rules::kKnightSteps, 8); break;
    case 'K': steps(rules::kKingSteps, 8); break;
    case 'B': lines(rules::kDiagonalSteps); break;
    case 'R': lines(rules::kOrthogonalSteps); break;
    case 'Q':
      lines(rules::kDiagonalSteps);
      lines(rules::kOrthogonalSteps);
      break;
    default: break;
  }
}

// The legal moves a pattern names, without allocating: no square is reached by more than eight
// pieces of one kind (one along each line, or from each knight's step).
struct Matches {
  void Add(const Move& move) {
    if (count < moves.size()) moves[count++] = move;
  }
  std::array<Move, 16> moves{};
  std::size_t count = 0;
};

// The legal moves the pattern names, in square order of their origin; a promotion counts once
// and carries 'q' (its piece is the pattern's to name). Only the squares from which the piece
// the pattern names could come are tried, each with the legality test.
Matches MovesMatching(const ChessGame& game, const Pattern& p) {
  Matches found;
  if (p.castleFile != 0) {
    for (const rules::Castling& castling : rules::kCastlings)
      if (rules::FileOfSquare(castling.kingTo) == p.castleFile && game.PieceAt(castling.kingFrom) == castling.king &&
          game.IsLegalMove(castling.kingFrom, castling.kingTo))
        found.Add({castling.kingFrom, castling.kingTo, '\0'});
    return found;
  }
  const auto tryFrom = [&](Square from) {
    if (game.IsLegalMove(from, p.to)) found.Add({from, p.to, ReachesLastRank(game, from, p.to) ? 'q' : '\0'});
  };
  // A coordinate move names its origin; the legality test wants a piece of the side to move there.
  if (p.piece == '\0') {
    tryFrom(rules::SquareAt(p.file, p.rank));
    return found;
  }
  // Of the squares the piece could come from, those holding it and fitting the disambiguation,
  // in square order.
  const char letter = game.WhiteToMove() ? p.piece : rules::ToLowerAscii(p.piece);
  std::array<Square, 16> origins{};
  std::size_t count = 0;
  ForEachOrigin(game, p.piece, p.to, [&](Square from) {
    if (game.PieceAt(from) == letter && (p.file == 0 || rules::FileOfSquare(from) == p.file) &&
        (p.rank == 0 || rules::RankOfSquare(from) == p.rank))
      origins[count++] = from;
  });
  std::sort(origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < count; ++i) tryFrom(origins[i]);
  return found;
}
}  // namespace

bool PlayMove(ChessGame& game, const Move& move) {
  if (move.promotion != '\0') game.SetPromotionPiece(move.promotion);
  return game.ExecuteMove(move.from, move.to);
}

std::string CoordinateText(const Move& move) {
  std::string text = rules::SquareName(move.from) + rules::SquareName(move.to);
  if (move.promotion != '\0') text += move.promotion;
  return text;
}

std::string WriteSan(const ChessGame& game, const Move& move) {
  std::string san;
  const char letter = rules::ToUpperAscii(game.PieceAt(move.from));
  const bool capture = IsCapture(game, move.from, move.to);
  if (const rules::Castling* castling = CastlingOf(game, move.from, move.to)) {
    san = rules::FileOfSquare(castling->kingTo) == 7 ? "O-O" : "O-O-O";
  } else if (letter == 'P') {
    if (capture) {
      san += rules::SquareName(move.from)[0];
      san += 'x';
    }
    san += rules::SquareName(move.to);
    if (ReachesLastRank(game, move.from, move.to)) {
      san += '=';
      san += rules::ToUpperAscii(move.promotion != '\0' ? move.promotion : 'q');
    }
  } else {
    san += letter;
    san += Disambiguation(game, move);
    if (capture) san += 'x';
    san += rules::SquareName(move.to);
  }
  ChessGame after = game;
  if (!PlayMove(after, move)) return san;
  if (SideToMoveInCheck(after)) san += after.HasLegalMove() ? "+" : "#";
  return san;
}

std::optional<Move> ReadSan(const ChessGame& game, std::string_view san, std::string& error) {
  const auto pattern = Parse(Core(san));
  if (!pattern) {
    error = "unreadable move";
    return std::nullopt;
  }
  const Matches matches = MovesMatching(game, *pattern);
  if (matches.count > 1) {
    error = "ambiguous move";
    return std::nullopt;
  }
  if (matches.count == 0) {
    error = "illegal move";
    return std::nullopt;
  }
  Move found = matches.moves[0];
  const bool promotes = found.promotion != '\0';
  if (promotes != (pattern->promotion != '\0')) {
    error = promotes ? "promotion piece missing" : "no promotion here";
    return std::nullopt;
  }
  if (promotes) found.promotion = pattern->promotion;
  return found;
}

std::optional<std::vector<Move>> SanCandidates(const ChessGame& game, std::string_view san) {
  const auto pattern = Parse(Core(san));
  if (!pattern) return std::nullopt;
  const Matches matches = MovesMatching(game, *pattern);
  return std::vector<Move>(matches.moves.begin(), matches.moves.begin() + static_cast<std::ptrdiff_t>(matches.count));
}

}  // namespace kalvoran::notation

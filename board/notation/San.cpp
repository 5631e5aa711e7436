#include "board/notation/San.h"

#include <vector>

#include "board/rules/Castling.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;
using rules::Square;

constexpr std::string_view kPieceLetters = "KQRBN";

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
  if (const auto ep = text.find("e.p."); ep != std::string::npos) text.erase(ep);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
    text.pop_back();
  return text;
}

struct Pattern {
  char piece = 'P';        // upper case
  int file = 0, rank = 0;  // disambiguation, 0 when absent
  Square to = Square::None;
  char promotion = '\0';
  int castleFile = 0;  // 7 for O-O, 3 for O-O-O
};

std::optional<Pattern> Parse(const std::string& text) {
  Pattern p;
  if (text == "O-O" || text == "0-0") {
    p.castleFile = 7;
    return p;
  }
  if (text == "O-O-O" || text == "0-0-0") {
    p.castleFile = 3;
    return p;
  }
  std::string rest;
  for (char c : text)
    if (c != 'x' && c != ':' && c != '-') rest += c;
  if (!rest.empty() && kPieceLetters.find(rest.front()) != std::string_view::npos) {
    p.piece = rest.front();
    rest.erase(0, 1);
  }
  // A promotion piece at the end, with or without "="; after "=" also in lower case.
  const bool afterEquals = rest.size() >= 2 && rest[rest.size() - 2] == '=';
  if (!rest.empty() &&
      std::string_view(afterEquals ? "QRBNqrbn" : "QRBN").find(rest.back()) != std::string_view::npos) {
    p.promotion = rules::ToLowerAscii(rest.back());
    rest.pop_back();
    if (afterEquals) rest.pop_back();
  }
  if (rest.size() < 2 || rest.size() > 4) return std::nullopt;
  p.to = rules::ParseSquare(rest.substr(rest.size() - 2));
  if (p.to == Square::None || rest[rest.size() - 2] < 'a') return std::nullopt;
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

bool Matches(const ChessGame& game, const Pattern& p, const Move& move) {
  if (p.castleFile != 0) {
    const rules::Castling* castling = CastlingOf(game, move.from, move.to);
    return castling != nullptr && rules::FileOfSquare(move.to) == p.castleFile;
  }
  if (rules::ToUpperAscii(game.PieceAt(move.from)) != p.piece || move.to != p.to) return false;
  if (p.piece == 'K' && CastlingOf(game, move.from, move.to) != nullptr) return false;
  if (p.file != 0 && rules::FileOfSquare(move.from) != p.file) return false;
  return p.rank == 0 || rules::RankOfSquare(move.from) == p.rank;
}

// The legal moves the pattern names; a promotion, listed once per piece, counts once (its
// piece is the pattern's to name).
std::vector<Move> MovesMatching(const ChessGame& game, const Pattern& p) {
  std::vector<Move> found;
  // A castling pattern names no target square: it is looked for among all moves.
  for (const Move& move : game.LegalMovesTo(p.to)) {
    if (!Matches(game, p, move)) continue;
    if (!found.empty() && found.back().from == move.from && found.back().to == move.to) continue;
    found.push_back(move);
  }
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
  const std::vector<Move> moves = MovesMatching(game, *pattern);
  if (moves.size() > 1) {
    error = "ambiguous move";
    return std::nullopt;
  }
  if (moves.empty()) {
    error = "illegal move";
    return std::nullopt;
  }
  Move found = moves.front();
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
  return MovesMatching(game, *pattern);
}

}  // namespace kalvoran::notation

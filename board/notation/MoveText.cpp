#include "board/notation/MoveText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kalvoran::notation {

namespace {
using rules::Square;

// German piece letters and their English counterparts, by position.
constexpr std::string_view kGermanPieces = "KDTLS";
constexpr std::string_view kEnglishPieces = "KQRBN";

char EnglishPiece(char letter) {
  const auto at = kGermanPieces.find(letter);
  return at == std::string_view::npos ? letter : kEnglishPieces[at];
}

char GermanPiece(char letter) {
  const auto at = kEnglishPieces.find(letter);
  return at == std::string_view::npos ? letter : kGermanPieces[at];
}

bool IsDigit(char c) { return c >= '1' && c <= '8'; }

// The text without the characters of `drop` at its ends.
std::string_view Stripped(std::string_view text, std::string_view drop) {
  while (!text.empty() && drop.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && drop.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

// Takes a promotion piece off the end of `text` ("e8D", "e8=D", "e7e8q"): its English letter in
// lower case, or '\0' when the text names none.
char TakePromotion(std::string& text) {
  if (text.size() < 3) return '\0';
  const char last = rules::ToUpperAscii(text.back());
  const char before = text[text.size() - 2];
  if (std::string_view("QRBNDTLS").find(last) == std::string_view::npos || (before != '=' && !IsDigit(before)))
    return '\0';
  text.pop_back();
  if (text.back() == '=') text.pop_back();
  return rules::ToLowerAscii(EnglishPiece(last));
}

// "g1f3", "g1-f3", "e5xd6": the two squares, or nothing for another form.
std::optional<Move> Coordinates(const std::string& text) {
  std::string squares;
  for (char c : text)
    if (c != '-' && c != 'x' && c != ':') squares += c;
  if (squares.size() != 4 || squares.size() + 1 < text.size()) return std::nullopt;
  const Square from = rules::ParseSquare(squares.substr(0, 2));
  const Square to = rules::ParseSquare(squares.substr(2, 2));
  if (from == Square::None || to == Square::None || squares[0] < 'a' || squares[2] < 'a') return std::nullopt;
  return Move{from, to, '\0'};
}

bool Promotes(const rules::ChessGame& game, const Move& move) {
  const char piece = rules::ToUpperAscii(game.PieceAt(move.from));
  const int rank = rules::RankOfSquare(move.to);
  return piece == 'P' && (rank == 8 || rank == 1);
}

// The legal moves the text (without its promotion piece) fits; nullopt when it is no move at all.
std::optional<std::vector<Move>> Candidates(const rules::ChessGame& game, std::string text) {
  if (const auto move = Coordinates(text)) {
    if (!game.IsLegalMove(move->from, move->to)) return std::vector<Move>{};
    return std::vector<Move>{*move};
  }
  if (!text.empty()) text.front() = EnglishPiece(text.front());
  return SanCandidates(game, text);
}

std::string Quoted(std::string_view text) { return "Zug „" + std::string(text) + "“"; }

// "Sbd2 oder Sfd2", "D5c3, Da1c3 oder Dec3": in the order of their text.
std::string Alternatives(const rules::ChessGame& game, const std::vector<Move>& moves) {
  std::vector<std::string> names;
  names.reserve(moves.size());
  for (const Move& move : moves) names.push_back(GermanSan(game, move));
  std::sort(names.begin(), names.end());
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " oder " : ", ";
    list += names[i];
  }
  return list;
}
}  // namespace

TypedMove ReadTypedMove(const rules::ChessGame& game, std::string_view text) {
  const std::string_view shown = Stripped(text, " ");
  // Check marks and annotations say nothing about which move is meant.
  std::string core(Stripped(shown, " +#!?"));
  const char promotion = TakePromotion(core);
  const auto candidates = Candidates(game, core);
  TypedMove result;
  if (!candidates) {
    result.reason = Quoted(shown) + " ist unbekannt.";
    return result;
  }
  if (candidates->size() > 1) {
    result.reason = Quoted(shown) + " ist mehrdeutig: " + Alternatives(game, *candidates) + ".";
    return result;
  }
  if (candidates->empty() || (promotion != '\0' && !Promotes(game, candidates->front()))) {
    result.reason = Quoted(shown) + " ist in dieser Stellung nicht erlaubt.";
    return result;
  }
  result.found = true;
  result.move = {candidates->front().from, candidates->front().to, promotion};
  return result;
}

std::string GermanSan(const rules::ChessGame& game, const Move& move) {
  std::string san = WriteSan(game, move);
  if (!san.empty()) san.front() = GermanPiece(san.front());
  if (const auto equals = san.find('='); equals != std::string::npos && equals + 1 < san.size())
    san[equals + 1] = GermanPiece(san[equals + 1]);
  return san;
}

}  // namespace kalvoran::notation

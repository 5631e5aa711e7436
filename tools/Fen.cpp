/*
 * Turns position text into a FenPosition and lays its placement out as the 66-character array with
 * squares counted from 1. ParseFen splits the text at white space, demands a complete placement
 * and checks the next three fields as far as they are given. The first bad field ends the parse
 * with a reason in error, and nothing half-read is returned. StartPosition goes through the same
 * parser.
 */
#include "tools/Fen.h"

#include <sstream>
#include <vector>

namespace kalvoran::tool {

namespace {
constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

bool IsFenPiece(char c) {
  for (char p : std::string("PNBRQKpnbrqk"))
    if (p == c) return true;
  return false;
}
}  // namespace

std::array<char, 66> FenPosition::BoardSquares() const {
  // Value-initialised, so [65] is NUL, as is any square a short placement doesn't reach.
  std::array<char, 66> squares{};
  squares[0] = ' ';
  for (std::size_t i = 0; i < 64 && i < placement.size(); ++i) squares[i + 1] = placement[i];
  return squares;
}

FenPosition StartPosition() {
  std::string error;
  // Dereferenced unchecked: kStartFen must stay a FEN that ParseFen accepts.
  return *ParseFen(kStartFen, error);
}

bool LooksLikePosition(const std::string& text) { return text == "startpos" || text.find('/') != std::string::npos; }

std::optional<FenPosition> ParseFen(const std::string& text, std::string& error) {
  if (text == "startpos") return ParseFen(kStartFen, error);
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  if (fields.empty()) {
    error = "empty position";
    return std::nullopt;
  }
  FenPosition pos;
  // Placement: ranks 8 … 1 separated by '/'.
  int rank = 0, file = 0;
  for (char c : fields[0]) {
    if (c == '/') {
      // A rank must be full before its slash. Leaving the loop here keeps file below 8, which the
      // check after the loop turns into the error.
      if (file != 8) break;
      ++rank;
      file = 0;
      if (rank > 7) break;
      continue;
    }
    if (c >= '1' && c <= '8') {
      // file and placement grow by the same amount, so "3p4" gives 3 + 1 + 4 = 8 squares.
      file += c - '0';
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
  // Fields left out keep their defaults: White to move, no castling, no en-passant square.
  if (fields.size() > 1) {
    if (fields[1] != "w" && fields[1] != "b") {
      error = "side to move must be w or b";
      return std::nullopt;
    }
    pos.whiteToMove = fields[1] == "w";
  }
  if (fields.size() > 2 && fields[2] != "-") {
    for (char c : fields[2]) {
      switch (c) {
        case 'K': pos.castling |= 1; break;
        case 'Q': pos.castling |= 2; break;
        case 'k': pos.castling |= 4; break;
        case 'q': pos.castling |= 8; break;
        default: error = "bad castling field"; return std::nullopt;
      }
    }
  }
  if (fields.size() > 3 && fields[3] != "-") {
    const std::string& ep = fields[3];
    if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8') {
      error = "bad en-passant square";
      return std::nullopt;
    }
    // Ranks count down from 8: e3 gives 5 * 8 + 4 + 1 = 45.
    pos.enPassant = ('8' - ep[1]) * 8 + (ep[0] - 'a') + 1;
  }
  return pos;
}

}  // namespace kalvoran::tool

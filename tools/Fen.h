#pragma once
// Position arguments of schach-tool: a FEN (placement, side, castling, en-passant square;
// the two counters are ignored) or the word "startpos".

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kalvoran::tool {

struct FenPosition {
  std::string placement;  // 64 letters in square order, a8 first; ' ' for empty
  bool whiteToMove = true;
  std::uint8_t castling = 0;  // 1 K, 2 Q, 4 k, 8 q
  int enPassant = 0;          // square number 1…64 (a8 = 1, h1 = 64), 0 for none

  // The placement as the board component holds it: [1…64] the letters of a8…h1, [0] a space,
  // [65] NUL. This is what the engine loads from.
  std::array<char, 66> BoardSquares() const;
};

FenPosition StartPosition();
// Parses "startpos" or a FEN; nullopt (with a reason) when the text is not a position.
std::optional<FenPosition> ParseFen(const std::string& text, std::string& error);
// True when the argument looks like a position rather than a depth or a move token.
bool LooksLikePosition(const std::string& text);

}  // namespace kalvoran::tool

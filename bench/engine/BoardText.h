#pragma once
// A FEN turned into the board fields the engine loads from (square 1…64 = a8…h1).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "board/notation/Fen.h"

namespace bench {

struct BoardText {
  std::array<char, 66> squares{};
  bool whiteToMove = true;
  std::uint8_t castling = 0;
  int enPassant = 0;

  explicit BoardText(const char* fen) {
    std::string error;
    const auto p = kalvoran::notation::ParseFen(fen, error);
    if (!p) throw std::invalid_argument(error);
    squares = p->BoardSquares();
    whiteToMove = p->whiteToMove;
    castling = p->castling;
    enPassant = p->enPassant;
  }
};

}  // namespace bench

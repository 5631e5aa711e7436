#pragma once
// A FEN turned into the board fields the engine loads from (square 1…64 = a8…h1).

#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/Fen.h"

namespace bench {

struct BoardText {
  char squares[66] = {};
  bool whiteToMove = true;
  std::uint8_t castling = 0;
  int enPassant = 0;

  explicit BoardText(const char* fen) {
    std::string error;
    const auto p = tool::ParseFen(fen, error);
    if (!p) throw std::invalid_argument(error);
    squares[0] = ' ';
    for (std::size_t i = 0; i < 64; ++i) squares[i + 1] = p->placement[i];
    whiteToMove = p->whiteToMove;
    castling = p->castling;
    enPassant = p->enPassant;
  }
};

}  // namespace bench

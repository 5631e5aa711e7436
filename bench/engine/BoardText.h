#pragma once
// A FEN of the benchmark set as the engine loads it: the position's fields plus the board's
// 66 squares. A FEN that is no position throws, so a typo cannot turn into a silent empty board.

#include <array>
#include <stdexcept>
#include <string>

#include "board/notation/Fen.h"

namespace bench {

struct BoardText : kalvoran::notation::FenPosition {
  std::array<char, 66> squares;

  explicit BoardText(const char* fen) : FenPosition(Parsed(fen)), squares(BoardSquares()) {}

 private:
  static FenPosition Parsed(const char* fen) {
    std::string error;
    const auto position = kalvoran::notation::ParseFen(fen, error);
    if (!position) throw std::invalid_argument(error);
    return *position;
  }
};

}  // namespace bench

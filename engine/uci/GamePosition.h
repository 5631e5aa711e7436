#pragma once
// The position of the "position" command: a start (the initial position or a FEN) and the
// moves played from it, each checked and played by the rules, so a move the rules refuse
// never reaches the engine.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/ChessGame.h"

namespace kalvoran::uci {

// A position as the engine loads it.
struct EngineInput {
  std::array<char, 66> board{};  // [1…64] the letters of a8…h1
  bool whiteToMove = true;
  std::uint8_t castling = 0;  // 1 K, 2 Q, 4 k, 8 q
  int enPassant = 0;          // square 1…64 of the en-passant target, 0 for none
};

class GamePosition {
 public:
  GamePosition();

  // Takes the arguments of "position": "startpos" or "fen" with its fields, then optionally
  // "moves" and moves in coordinate form ("e2e4", "e7e8q"). On a fault the position stays
  // as it was and `error` says why (in German).
  bool Set(std::string_view arguments, std::string& error);
  void Reset();

  EngineInput ForEngine() const;
  // Every legal move in coordinate form, by from- then to-square (a8 first); a promotion
  // once for each piece, queen first.
  std::vector<std::string> LegalMoves() const;
  bool SideToMoveInCheck() const;

 private:
  rules::ChessGame game_;
};

}  // namespace kalvoran::uci

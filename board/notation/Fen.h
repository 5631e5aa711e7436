#pragma once
// FEN: a position as one line of text (placement, side to move, castling rights, en-passant
// square, and the two counters), read into plain fields and written from a game.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/rules/ChessGame.h"

namespace kalvoran::notation {

inline constexpr std::string_view kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct FenPosition {
  std::string placement;  // 64 letters in square order, a8 first; ' ' for empty
  bool whiteToMove = true;
  std::uint8_t castling = 0;  // 1 K, 2 Q, 4 k, 8 q
  int enPassant = 0;          // square number 1…64 (a8 = 1, h1 = 64), 0 for none
  int halfMoveClock = 0;      // read and written; the game model keeps no counter of its own
  int fullMoveNumber = 1;

  // The placement as the board component holds it: [1…64] the letters of a8…h1, [0] a space,
  // [65] NUL. This is what the engine loads from.
  std::array<char, 66> BoardSquares() const;
};

FenPosition StartPosition();
// Parses "startpos" or a FEN (the fields after the placement may be left off, counters that are
// no numbers are ignored); nullopt, with a reason, when the text is not a position.
std::optional<FenPosition> ParseFen(std::string_view text, std::string& error);
// The reason ParseFen gave, as a German sentence for the window ("Die Stellung (FEN) ist
// ungültig: …").
std::string GermanFenMessage(std::string_view error);
// True when the argument looks like a position rather than a depth or a move token.
bool LooksLikePosition(const std::string& text);

// A fresh game (ResetGame) set to the position: placement, side, castling rights, en passant.
void SetUpGame(rules::ChessGame& game, const FenPosition& position);
// The current position of a game. The counters are those its record implies: the moves since
// the last capture or pawn move, and the move number of the current entry.
std::string WriteFen(const rules::ChessGame& game);
// The position's fields as they stand, the counters as given.
std::string WriteFen(const FenPosition& position);

}  // namespace kalvoran::notation

#pragma once
// The engine's own vocabulary: squares 0…63 (a8 = 0 … h1 = 63), owner and kind codes,
// the packed 32-bit move and the entries of the move and undo stacks.

#include <cstdint>

namespace kalvoran::engine {

// Owner codes.
constexpr int White = 0;
constexpr int Black = 1;
constexpr int Empty = 6;

// Piece-kind codes; every table indexed by kind uses this order.
constexpr int Pawn = 0;
constexpr int Knight = 1;
constexpr int Bishop = 2;
constexpr int Rook = 3;
constexpr int Queen = 4;
constexpr int King = 5;
constexpr int NoKind = 6;

// What differs between the two sides, for code written once as a template over the side.
template <int Side>
struct SideRules {
  static_assert(Side == White || Side == Black);
  static constexpr int Them = Side ^ 1;
  static constexpr int Up = Side == White ? -8 : 8;  // one rank forward
  static constexpr bool OnLastRank(int s) { return Side == White ? s <= 7 : s >= 56; }
  static constexpr bool OnPromotionRank(int s) { return Side == White ? s <= 15 : s >= 48; }  // one step to go
  static constexpr bool OnPawnHomeRank(int s) { return Side == White ? s >= 48 : s <= 15; }
};

// Move flags (byte 3 of a move).
constexpr int MoveCapture = 1;
constexpr int MoveCastle = 2;
constexpr int MoveEnPassant = 4;
constexpr int MoveDoubleStep = 8;
constexpr int MovePawn = 16;
constexpr int MovePromotion = 32;

// The bound of the search window. A side mated p plies from the root scores p − ScoreBound,
// so scores within MaxPly of ±ScoreBound are mates.
constexpr std::int32_t ScoreBound = 10000;

// Storage limits: one search line holds at most MaxPly moves, and the move lists of one
// line share MoveSlots entries.
constexpr int MaxPly = 64;
constexpr int MoveSlots = 4096;

// The board outside numbers the squares 1…64 (a8 = 1 … h1 = 64), the engine 0…63 in the same
// order; positions and moves cross between the two only through these.
constexpr int EngineSquareOfBoardSquare(int boardSquare) { return boardSquare - 1; }
constexpr int BoardSquareOfEngineSquare(int engineSquare) { return engineSquare + 1; }

// Four bytes, least significant first: from, to, promotion kind (0 = none), flags.
using EngineMove = std::uint32_t;

constexpr EngineMove PackMove(int from, int to, int promotion, int flags) {
  return static_cast<EngineMove>(from) | (static_cast<EngineMove>(to) << 8) |
         (static_cast<EngineMove>(promotion) << 16) | (static_cast<EngineMove>(flags) << 24);
}
constexpr int MoveFrom(EngineMove m) { return static_cast<int>(m & 0xFFu); }
constexpr int MoveTo(EngineMove m) { return static_cast<int>((m >> 8) & 0xFFu); }
constexpr int MovePromotionKind(EngineMove m) { return static_cast<int>((m >> 16) & 0xFFu); }
constexpr int MoveFlags(EngineMove m) { return static_cast<int>(m >> 24); }
// From- and to-square together: what the principal-variation boost compares.
constexpr EngineMove MoveSquares(EngineMove m) { return m & 0xFFFFu; }

struct MoveEntry {
  EngineMove Move;
  std::int32_t Score;  // ordering score, set when the move is added
};

struct UndoEntry {
  EngineMove Move;
  std::int32_t CapturedKind;  // kind on the to-square before the move, NoKind if empty
  std::int32_t CastleRights;
  std::int32_t EnPassantSquare;
  std::int32_t Placement[2];  // running placement sums before the move (see ChessEngine)
};

}  // namespace kalvoran::engine

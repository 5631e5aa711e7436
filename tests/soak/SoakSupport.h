#pragma once
// Shared pieces of the soak programs: the seeded generator, the start positions, a board shown
// in a window, the board's legal moves, and the check that the board shows what its game record
// says.

#include <QWidget>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/ChessBrd.h"

namespace kalvoran::soak {

using rules::CastleSet;
using rules::MoveInfo;
using rules::Square;

// One generator per run. The seed comes from the command line or, without one, from the
// system; it is printed first, so every run can be repeated.
class SoakRandom {
 public:
  explicit SoakRandom(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [low, high].
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

// The seed given as argument `index` (decimal), or a fresh one from the system.
std::uint64_t SeedFromArguments(int argc, char** argv, int index);

// Start positions as FEN: the opening, middle games, castling-rich positions, promotions and
// endgames.
const std::vector<std::string>& StartPositions();
// The openings and middle games among them, the first of the list.
const std::vector<std::string>& OpeningPositions();

// Starts a new game on `board` from a FEN, through the property writers. Players are left
// as they are; the caller switches the computer off first if it must not move meanwhile.
void SetUpPosition(TChessBrd& board, const std::string& fen);

using Move = std::pair<Square, Square>;
// Every move the board accepts in its current position, ordered by from, then to.
std::vector<Move> LegalMoves(const TChessBrd& board);

// Replays the game record from its first entry with the rules alone and compares every
// recorded position with the replay, and the board's position with the current entry.
// Returns an empty text when all agree, else what differs.
std::string RecordMismatch(const TChessBrd& board);

// A window with the board in it, shown offscreen, after its first paint (the engine cycle has
// started then).
struct BoardWindow {
  BoardWindow();
  QWidget* window;  // owns the board
  TChessBrd* board;
};

// A person's drag of the piece on `from` to `to`, by the mouse events the window system hands
// the board: press, a move past the drag threshold, a move over the target, release.
void DragPiece(TChessBrd& board, Square from, Square to);
// Only the start of a drag: press and move far enough that the piece floats.
void StartDrag(TChessBrd& board, Square from);

// FNV-1a over a sequence of moves, to tell games apart.
std::uint64_t HashMoves(const std::vector<Move>& moves);

}  // namespace kalvoran::soak

// Feeds arbitrary text to the PGN reader. Whatever it accepts must be a game the rules play
// through, and writing that game and reading it back must give the same moves, notes and
// position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "board/notation/Pgn.h"

namespace {
using namespace kalvoran::notation;

// Notes without NAGs or comment at the end of the list say nothing.
std::vector<MoveNote> Trimmed(std::vector<MoveNote> notes) {
  while (!notes.empty() && notes.back() == MoveNote{}) notes.pop_back();
  return notes;
}

void CheckGame(const PgnGame& game) {
  kalvoran::rules::ChessGame board;
  board.SetRepetitionEndsGame(false);  // a game read by the rules of chess
  SetUpGame(board, game.start);
  for (const Move& move : game.moves)
    if (!PlayMove(board, move)) std::abort();
  const auto again = ReadPgn(WritePgn(board, {}, game.notes));
  if (again.size() != 1) std::abort();
  const auto* read = std::get_if<PgnGame>(&again[0]);
  if (read == nullptr || read->moves != game.moves) std::abort();
  if (Trimmed(read->notes) != Trimmed(game.notes)) std::abort();
  if (WriteFen(ReplayGame(*read)) != WriteFen(board)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4000) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const PgnEntry& entry : ReadPgn(text)) {
    if (const auto* game = std::get_if<PgnGame>(&entry))
      CheckGame(*game);
    else if (std::get<PgnError>(entry).game < 1)
      std::abort();
  }
  return 0;
}

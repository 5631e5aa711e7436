// Loads arbitrary positions into the engine (no king, several kings, pawns on the edge ranks,
// castling rights without king or rook, en-passant squares anywhere) and runs a two-ply
// perft and a two-ply search: no access out of bounds, the position restored afterwards, and
// no hang. The material of each side stays that of a real game (up to three kings for the odd
// cases, at most two pawns one step from promotion), which keeps most inputs fast. Odd
// positions can still make the capture search exponential (several kings in check, pawns
// promoting one after the other), so the search runs under a watchdog that requests a stop
// after a fifth of a second, as the board does when it halts the engine: the search must then
// unwind at once, or the fuzzer's timeout reports it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/ChessEngine.h"

namespace {
void SearchWithWatchdog(kalvoran::engine::ChessEngine& engine, const char* board, bool whiteToMove,
                        std::uint8_t castling, int enPassant) {
  std::atomic<bool> finished{false};
  engine.StopRequested = false;
  std::thread watchdog([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!finished && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.StopRequested = true;
  });
  engine.FindBestMove(board, whiteToMove, castling, enPassant, 2);
  finished = true;
  watchdog.join();
  engine.StopRequested = false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 67) return 0;
  static const char kLetters[] = " PNBRQKpnbrqk";
  char board[66];
  board[0] = ' ';
  board[65] = '\0';
  static const int kMostOfKind[13] = {64, 8, 2, 2, 2, 1, 3, 8, 2, 2, 2, 1, 3};
  int count[13] = {};
  int nearPromotion[2] = {0, 0};
  for (int i = 0; i < 64; ++i) {
    const int kind = data[i] % 13;
    char letter = ++count[kind] <= kMostOfKind[kind] ? kLetters[kind] : ' ';
    const bool whiteOnSeventh = letter == 'P' && i >= 8 && i < 16;
    const bool blackOnSecond = letter == 'p' && i >= 48 && i < 56;
    if ((whiteOnSeventh && ++nearPromotion[0] > 2) || (blackOnSecond && ++nearPromotion[1] > 2)) letter = ' ';
    board[i + 1] = letter;
  }
  const bool whiteToMove = (data[64] & 1) != 0;
  const std::uint8_t castling = data[65] & 15;
  const int enPassant = data[66] % 65;

  static auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  engine->LoadPosition(board, whiteToMove, castling, enPassant);
  int owners[64], kinds[64];
  for (int s = 0; s < 64; ++s) owners[s] = engine->OwnerAt(s), kinds[s] = engine->KindAt(s);
  engine->Perft(2);
  for (int s = 0; s < 64; ++s)
    if (owners[s] != engine->OwnerAt(s) || kinds[s] != engine->KindAt(s)) std::abort();
  if (engine->CurrentPly() != 0) std::abort();
  SearchWithWatchdog(*engine, board, whiteToMove, castling, enPassant);
  if (engine->CurrentPly() != 0) std::abort();
  return 0;
}

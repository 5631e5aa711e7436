// Loads arbitrary positions into the engine (no king, several kings, pawns on the edge ranks,
// castling rights without king or rook, en-passant squares anywhere) and runs a two-ply
// perft and a two-ply search: no access out of bounds, no hang, the position restored.
// The material of each side stays that of a real game (up to three kings for the odd cases),
// with at most two pawns a side one step from promotion: a dozen promoted bishops capturing
// each other, or eight pawns promoting at once, make the capture search exponential, which
// is slow (and interruptible), not wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/ChessEngine.h"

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

  static auto engine = std::make_unique<engine::ChessEngine>();
  engine->LoadPosition(board, whiteToMove, castling, enPassant);
  std::int32_t owners[64], kinds[64];
  std::memcpy(owners, engine->SquareOwner, sizeof owners);
  std::memcpy(kinds, engine->SquareKind, sizeof kinds);
  engine->Perft(2);
  if (std::memcmp(owners, engine->SquareOwner, sizeof owners) != 0 ||
      std::memcmp(kinds, engine->SquareKind, sizeof kinds) != 0 || engine->CurrentPly != 0)
    std::abort();
  engine->FindBestMove(board, whiteToMove, castling, enPassant, 2);
  if (engine->CurrentPly != 0) std::abort();
  return 0;
}

// Feeds arbitrary position texts and sequences of moves, navigation and state writes
// through the game model and checks that the board never holds anything but piece letters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/rules/ChessGame.h"

namespace {
using kalvoran::rules::Square;

void CheckInvariants(const kalvoran::rules::ChessGame& game) {
  const auto& board = game.Board();
  if (board[65] != '\0') std::abort();
  if (kalvoran::rules::LetterColor(board[0]) != -1) std::abort();
  for (int i = 1; i <= 64; ++i)
    if (!kalvoran::rules::IsPieceLetter(board[static_cast<std::size_t>(i)])) std::abort();
  if (game.RecordEndMove() < 1 || game.CurrentMove() < 1) std::abort();
  std::vector<std::string> lines;
  game.GetMoveList(lines);
  const std::size_t expected =
      static_cast<std::size_t>(2 * (game.RecordEndMove() - 1) + (game.RecordEndWhite() ? 0 : 1));
  if (lines.size() != expected) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t textLength = data[0] % 80;
  if (size < 1 + textLength) return 0;
  kalvoran::rules::ChessGame game;
  game.SetPosition(std::string(reinterpret_cast<const char*>(data + 1), textLength));
  for (std::size_t i = 1 + textLength; i + 2 < size && i < 4000; i += 3) {
    const std::uint8_t op = data[i], a = data[i + 1], b = data[i + 2];
    switch (op % 10) {
      case 0:
      case 1:
      case 2:
      case 3: game.ExecuteMove(static_cast<Square>(a % 66), static_cast<Square>(b % 66)); break;
      case 4: game.StepBack(); break;
      case 5: game.StepForward(); break;
      case 6: game.GoToMove(static_cast<std::int8_t>(a), (b & 1) != 0); break;
      case 7: game.SetWhiteToMove((a & 1) != 0); break;
      case 8:
        game.SetEnPassant(static_cast<Square>(a));
        game.SetCastlingAllowed(b);
        break;
      case 9:
        game.SetPromotionPiece(static_cast<char>(a));
        if (b == 0) game.NewGame();
        break;
    }
    // Legal moves exist in most inputs only if some are tried on purpose: play the
    // first legal move now and then.
    if ((op & 0xF0) == 0xF0) {
      for (int f = 1; f <= 64; ++f)
        for (int t = 1; t <= 64; ++t)
          if (game.IsLegalMove(static_cast<Square>(f), static_cast<Square>(t))) {
            game.ExecuteMove(static_cast<Square>(f), static_cast<Square>(t));
            f = t = 65;
          }
    }
    CheckInvariants(game);
  }
  return 0;
}

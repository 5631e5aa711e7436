// The engine position: loading a board position, and the square-by-square changes that
// making and taking back moves are built from.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"

namespace kalvoran::engine {

namespace {

int KindOfLetter(char lower) {
  switch (lower) {
    case 'p': return Pawn;
    case 'n': return Knight;
    case 'b': return Bishop;
    case 'r': return Rook;
    case 'q': return Queen;
    case 'k': return King;
    default: return NoKind;
  }
}

}  // namespace

void ChessEngine::LoadPosition(const char* board, bool whiteToMove, std::uint8_t castlingAllowed, int enPassant) {
  for (auto& kind : kind_) kind = NoKind;
  for (auto& set : sides_) set = 0;
  for (auto& set : kinds_) set = 0;
  for (int s = 0; s < 64; ++s) {
    const char c = board[BoardSquareOfEngineSquare(s)];
    const bool white = c >= 'A' && c <= 'Z';
    const bool black = c >= 'a' && c <= 'z';
    const int kind = white ? KindOfLetter(static_cast<char>(c + ('a' - 'A'))) : black ? KindOfLetter(c) : NoKind;
    // A pawn on the first or last rank has nowhere to go (a white pawn on rank 8 would step
    // off the board); the engine plays without it.
    if (kind == NoKind || (kind == Pawn && (RowOf(s) == 0 || RowOf(s) == 7))) continue;
    Place(s, white ? White : Black, kind);
  }
  // Valued with the tables of the last BuildValueTables (a search rebuilds them at once).
  RecountPlacement();

  sideToMove_ = whiteToMove ? White : Black;

  // A right counts only while its king and rook stand at home: castling moves the rook
  // from its corner, and it must be there to move.
  auto home = [this](int square, int owner, int kind) { return OwnerAt(square) == owner && KindAt(square) == kind; };
  castleRights_ = 0;
  for (int side = White; side <= Black; ++side)
    for (const CastleWing& wing : CastleWings[side])
      if ((castlingAllowed & wing.right) && home(wing.kingFrom, side, King) && home(wing.rookFrom, side, Rook))
        castleRights_ |= wing.right;

  // The en-passant square is kept only where the last move can have been a double step of
  // the opponent: on the sixth rank seen from the side to move, empty, with the opponent's
  // pawn just beyond it. Anything else would take back a piece that was never captured.
  enPassant_ = -1;
  const int e = EngineSquareOfBoardSquare(enPassant);
  if (OnBoard(e) && KindAt(e) == NoKind) {
    const int passed = sideToMove_ == White ? e + 8 : e - 8;
    const int row = sideToMove_ == White ? 2 : 5;
    if (RowOf(e) == row && OwnerAt(passed) == OtherSide() && KindAt(passed) == Pawn) enPassant_ = e;
  }

  ply_ = 0;
  PlyFirst[0] = 0;
  safety_[0].Valid = false;
  MoveStackFull = false;
}

}  // namespace kalvoran::engine

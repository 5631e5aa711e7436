// Loading a board position into the engine's representation.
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
  for (int s = 0; s < 64; ++s) {
    const char c = board[s + 1];
    int owner = Empty;
    int kind = NoKind;
    if (c >= 'A' && c <= 'Z') {
      kind = KindOfLetter(static_cast<char>(c + ('a' - 'A')));
      owner = White;
    } else if (c >= 'a' && c <= 'z') {
      kind = KindOfLetter(c);
      owner = Black;
    }
    // A pawn on the first or last rank has nowhere to go (a white pawn on rank 8 would step
    // off the board); the engine plays without it.
    if (kind == Pawn && (RowOf(s) == 0 || RowOf(s) == 7)) kind = NoKind;
    if (kind == NoKind) owner = Empty;
    SquareOwner[s] = owner;
    SquareKind[s] = kind;
  }

  for (auto& set : SideBits) set = 0;
  for (auto& set : KindBits) set = 0;
  for (int s = 0; s < 64; ++s) {
    if (SquareOwner[s] == Empty) continue;
    SideBits[SquareOwner[s]] |= Bit(s);
    KindBits[SquareKind[s]] |= Bit(s);
  }
  // Valued with the tables of the last BuildValueTables (a search rebuilds them at once).
  RecountPlacement();

  SideToMove = whiteToMove ? White : Black;
  OtherSide = SideToMove ^ 1;

  // A right counts only while its king and rook stand at home: castling moves the rook
  // from its corner, and it must be there to move.
  auto home = [this](int square, int owner, int kind) {
    return SquareOwner[square] == owner && SquareKind[square] == kind;
  };
  CastleRights = 0;
  if ((castlingAllowed & 1) && home(60, White, King) && home(63, White, Rook)) CastleRights |= 1;
  if ((castlingAllowed & 2) && home(60, White, King) && home(56, White, Rook)) CastleRights |= 2;
  if ((castlingAllowed & 4) && home(4, Black, King) && home(7, Black, Rook)) CastleRights |= 4;
  if ((castlingAllowed & 8) && home(4, Black, King) && home(0, Black, Rook)) CastleRights |= 8;

  // The en-passant square is kept only where the last move can have been a double step of
  // the opponent: on the sixth rank seen from the side to move, empty, with the opponent's
  // pawn just beyond it. Anything else would take back a piece that was never captured.
  EnPassantSquare = -1;
  const int e = enPassant - 1;
  if (e >= 0 && e < 64 && SquareOwner[e] == Empty) {
    const int passed = SideToMove == White ? e + 8 : e - 8;
    const int row = SideToMove == White ? 2 : 5;
    if (RowOf(e) == row && SquareOwner[passed] == OtherSide && SquareKind[passed] == Pawn) EnPassantSquare = e;
  }

  CurrentPly = 0;
  PlyFirst[0] = 0;
  Safety[0].Valid = false;
  MoveStackFull = false;
}

}  // namespace kalvoran::engine

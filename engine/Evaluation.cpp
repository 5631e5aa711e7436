// The static evaluation: one folded material + placement table per search, and pawn
// structure and rook files counted at every evaluated node.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"
#include "engine/ValueTables.h"

namespace engine {

namespace {
inline int At(const SquareTable& t, int s) { return t[static_cast<std::size_t>(s)]; }
}  // namespace

void ChessEngine::BuildValueTables() {
  for (auto& owner : PieceSquareValue)
    for (auto& kind : owner)
      for (auto& v : kind) v = 0;

  for (int s = 0; s < 64; ++s) {
    for (int side = White; side <= Black; ++side) {
      const int t = side == White ? s : MirrorSquare[static_cast<std::size_t>(s)];
      PieceSquareValue[side][Pawn][s] = At(PawnTable, t) + MaterialValue[Pawn];
      PieceSquareValue[side][Knight][s] = At(MinorPieceTable, t) + MaterialValue[Knight];
      PieceSquareValue[side][Bishop][s] = At(MinorPieceTable, t) + MaterialValue[Bishop];
      PieceSquareValue[side][Rook][s] = MaterialValue[Rook];
      PieceSquareValue[side][Queen][s] = MaterialValue[Queen];
    }
  }

  for (int side = White; side <= Black; ++side) {
    const int enemy = side ^ 1;
    int enemyPieces = 0;
    int kingSquare = -1;
    for (int s = 0; s < 64; ++s) {
      if (SquareOwner[s] == enemy && SquareKind[s] >= Knight && SquareKind[s] <= Queen)
        enemyPieces += MaterialValue[static_cast<std::size_t>(SquareKind[s])];
      // With several kings the first one in square order counts, as in the check test.
      if (kingSquare < 0 && SquareOwner[s] == side && SquareKind[s] == King) kingSquare = s;
    }
    const bool middleGame = enemyPieces > MiddleGameMaterial;
    for (int s = 0; s < 64; ++s) {
      const int t = side == White ? s : MirrorSquare[static_cast<std::size_t>(s)];
      PieceSquareValue[side][King][s] = middleGame ? At(KingMiddleTable, t) : At(KingEndTable, t);
    }
    // A side without a king has no king to shield: its pawns get no shield bonus.
    if (!middleGame || kingSquare < 0) continue;
    const int file = FileOf(kingSquare);
    const SquareTable* shield = file >= 5 ? &KingsideShieldTable
                                : file <= 2 ? &QueensideShieldTable
                                            : nullptr;
    if (shield == nullptr) continue;
    for (int s = 0; s < 64; ++s) {
      const int t = side == White ? s : MirrorSquare[static_cast<std::size_t>(s)];
      PieceSquareValue[side][Pawn][s] += At(*shield, t);
    }
  }
}

std::int32_t ChessEngine::StaticEval() const {
  int score[2] = {0, 0};
  int pawns[2][10] = {};
  for (int s = 0; s < 64; ++s) {
    const int owner = SquareOwner[s];
    if (owner == Empty) continue;
    const int kind = SquareKind[s];
    score[owner] += PieceSquareValue[owner][kind][s];
    if (kind == Pawn) ++pawns[owner][FileOf(s) + 1];
  }
  for (int s = 0; s < 64; ++s) {
    const int c = SquareOwner[s];
    if (c == Empty) continue;
    const int o = c ^ 1;
    const int f = FileOf(s) + 1;
    const int kind = SquareKind[s];
    if (kind == Pawn) {
      if (pawns[c][f] > 1) score[c] -= 5;
      if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0) {
        score[c] -= 20;
        if (pawns[o][f] == 0) score[c] -= 10;
      }
      if (pawns[o][f - 1] == 0 && pawns[o][f] == 0 && pawns[o][f + 1] == 0)
        score[c] += 2 * PieceSquareValue[c][Pawn][s];
    } else if (kind == Rook) {
      if (pawns[c][f] == 0) {
        score[c] += 10;
        if (pawns[o][f] == 0) score[c] += 5;
      }
    }
  }
  return score[SideToMove] - score[OtherSide];
}

}  // namespace engine

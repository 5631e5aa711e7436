// The static evaluation: one folded material + placement table per search, and pawn
// structure and rook files counted at every evaluated node.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"
#include "engine/ValueTables.h"

namespace kalvoran::engine {

void ChessEngine::BuildValueTables() {
  for (auto& owner : PieceSquareValue)
    for (auto& kind : owner)
      for (auto& v : kind) v = 0;

  for (int s = 0; s < 64; ++s) {
    for (int side = White; side <= Black; ++side) {
      const int t = side == White ? s : MirrorSquare[s];
      PieceSquareValue[side][Pawn][s] = PawnTable[t] + MaterialValue[Pawn];
      PieceSquareValue[side][Knight][s] = MinorPieceTable[t] + MaterialValue[Knight];
      PieceSquareValue[side][Bishop][s] = MinorPieceTable[t] + MaterialValue[Bishop];
      PieceSquareValue[side][Rook][s] = MaterialValue[Rook];
      PieceSquareValue[side][Queen][s] = MaterialValue[Queen];
    }
  }

  for (int side = White; side <= Black; ++side) {
    const int enemy = side ^ 1;
    int enemyPieces = 0;
    int kingSquare = -1;
    for (int s = 0; s < 64; ++s) {
      if (OwnerAt(s) == enemy && KindAt(s) >= Knight && KindAt(s) <= Queen)
        enemyPieces += MaterialValue[static_cast<std::size_t>(KindAt(s))];
      // With several kings the first one in square order counts, as in the check test.
      if (kingSquare < 0 && OwnerAt(s) == side && KindAt(s) == King) kingSquare = s;
    }
    const bool middleGame = enemyPieces > MiddleGameMaterial;
    for (int s = 0; s < 64; ++s) {
      const int t = side == White ? s : MirrorSquare[s];
      PieceSquareValue[side][King][s] = middleGame ? KingMiddleTable[t] : KingEndTable[t];
    }
    // A side without a king has no king to shield: its pawns get no shield bonus.
    if (!middleGame || kingSquare < 0) continue;
    const int file = FileOf(kingSquare);
    const SquareTable* shield = file >= 5 ? &KingsideShieldTable : file <= 2 ? &QueensideShieldTable : nullptr;
    if (shield == nullptr) continue;
    for (int s = 0; s < 64; ++s) {
      const int t = side == White ? s : MirrorSquare[s];
      PieceSquareValue[side][Pawn][s] += (*shield)[t];
    }
  }
  for (auto& entry : pawnCache_) entry = PawnTerms{};
  RecountPlacement();
}

void ChessEngine::RecountPlacement() {
  for (int c = White; c <= Black; ++c) {
    placement_[c] = 0;
    for (int kind = Pawn; kind <= King; ++kind)
      for (SquareSet set = sides_[c] & kinds_[kind]; set != 0; set &= set - 1)
        placement_[c] += PieceSquareValue[c][kind][LowestSquare(set)];
  }
}

const ChessEngine::PawnTerms& ChessEngine::PawnStructure() const {
  const SquareSet white = sides_[White] & kinds_[Pawn];
  const SquareSet black = sides_[Black] & kinds_[Pawn];
  const SquareSet mixed = white * 0x9E3779B97F4A7C15ull ^ (black + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  PawnTerms& entry = pawnCache_[mixed >> 52];
  if (entry.Pawns[White] == white && entry.Pawns[Black] == black) return entry;

  // Pawns per file and owner; columns 0 and 9 are the empty neighbours of the a- and h-file.
  int pawns[2][10] = {};
  const SquareSet sets[2] = {white, black};
  for (int c = White; c <= Black; ++c)
    for (SquareSet set = sets[c]; set != 0; set &= set - 1) ++pawns[c][FileOf(LowestSquare(set)) + 1];

  entry.Pawns[White] = white;
  entry.Pawns[Black] = black;
  for (int c = White; c <= Black; ++c) {
    const int o = c ^ 1;
    int score = 0;
    for (SquareSet set = sets[c]; set != 0; set &= set - 1) {
      const int s = LowestSquare(set);
      const int f = FileOf(s) + 1;
      if (pawns[c][f] > 1) score -= 5;                     // doubled: each pawn of the file pays
      if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0) {  // isolated
        score -= 20;
        if (pawns[o][f] == 0) score -= 10;
      }
      // Passed: no opposing pawn on this or a neighbouring file, wherever it stands.
      if (pawns[o][f - 1] == 0 && pawns[o][f] == 0 && pawns[o][f + 1] == 0) score += 2 * PieceSquareValue[c][Pawn][s];
    }
    entry.Score[c] = score;
    std::uint8_t files = 0;
    for (int f = 0; f < 8; ++f)
      if (pawns[c][f + 1] != 0) files = static_cast<std::uint8_t>(files | (1u << f));
    entry.Files[c] = files;
  }
  return entry;
}

std::int32_t ChessEngine::StaticEval() const {
  // Material and placement are a running sum, the pawn terms come from the pawn cache;
  // only the rook files are counted here.
  const PawnTerms& pawnTerms = PawnStructure();
  int score[2] = {placement_[White] + pawnTerms.Score[White], placement_[Black] + pawnTerms.Score[Black]};
  for (int c = White; c <= Black; ++c) {
    const unsigned ownFiles = pawnTerms.Files[c];
    const unsigned otherFiles = pawnTerms.Files[c ^ 1];
    for (SquareSet set = sides_[c] & kinds_[Rook]; set != 0; set &= set - 1) {
      const unsigned fileBit = 1u << FileOf(LowestSquare(set));
      if (!(ownFiles & fileBit)) {  // half-open file, open file
        score[c] += 10;
        if (!(otherFiles & fileBit)) score[c] += 5;
      }
    }
  }
  return score[sideToMove_] - score[sideToMove_ ^ 1];
}

}  // namespace kalvoran::engine

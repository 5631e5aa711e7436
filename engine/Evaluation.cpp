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

namespace {

// The files (bit f = file f) on which a square set has a square.
std::uint8_t FilesOf(SquareSet set) {
  set |= set >> 32;
  set |= set >> 16;
  set |= set >> 8;
  return static_cast<std::uint8_t>(set);
}

// The files on which a square set has two squares or more.
std::uint8_t CrowdedFiles(SquareSet set) {
  unsigned once = 0;
  unsigned twice = 0;
  for (; set != 0; set >>= 8) {
    const unsigned rank = set & 0xFFu;
    twice |= once & rank;
    once |= rank;
  }
  return static_cast<std::uint8_t>(twice);
}

// Both neighbours of every file in the set.
unsigned NeighbourFiles(unsigned files) { return ((files << 1) | (files >> 1)) & 0xFFu; }

// Pawn sets are sparse: counting bit by bit beats a population count without the
// processor's own instruction, which the portable build cannot assume.
int Count(SquareSet set) {
  int count = 0;
  for (; set != 0; set &= set - 1) ++count;
  return count;
}

}  // namespace

const ChessEngine::PawnTerms& ChessEngine::PawnStructure() const {
  const SquareSet white = sides_[White] & kinds_[Pawn];
  const SquareSet black = sides_[Black] & kinds_[Pawn];
  const SquareSet mixed = white * 0x9E3779B97F4A7C15ull ^ (black + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  PawnTerms& entry = pawnCache_[mixed >> 52];
  if (entry.Pawns[White] == white && entry.Pawns[Black] == black) return entry;

  entry.Pawns[White] = white;
  entry.Pawns[Black] = black;
  entry.Files[White] = FilesOf(white);
  entry.Files[Black] = FilesOf(black);
  for (int c = White; c <= Black; ++c) {
    const SquareSet pawns = entry.Pawns[c];
    const unsigned own = entry.Files[c];
    const unsigned other = entry.Files[c ^ 1];
    // Each pawn of a doubled file pays; an isolated one pays more when no opposing pawn
    // shares its file; a passed one (no opposing pawn on its own or a neighbouring file,
    // wherever it stands) earns twice its square value.
    const unsigned isolated = own & ~NeighbourFiles(own);
    const unsigned passed = ~(other | NeighbourFiles(other)) & 0xFFu;
    int score = -5 * Count(pawns & SquaresOnFiles(CrowdedFiles(pawns))) - 20 * Count(pawns & SquaresOnFiles(isolated)) -
                10 * Count(pawns & SquaresOnFiles(isolated & ~other));
    for (SquareSet set = pawns & SquaresOnFiles(passed); set != 0; set &= set - 1)
      score += 2 * PieceSquareValue[c][Pawn][LowestSquare(set)];
    entry.Score[c] = score;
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

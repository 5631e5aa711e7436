// The replies to a check, listed in the order the search tries them without listing every
// move first.
//
// The search tries a list's moves by PickNextMove: the highest score first, ties going to
// the earliest slot, each pick swapped to the front. Only legal moves reach the tree, so
// what matters is the order of the legal ones. When no two legal moves share a score, that
// order is simply by falling score, however the illegal moves in between were placed and
// swapped. In check most moves are illegal (a position in check has some 36 moves of which
// three or four answer it), so generating, scoring and picking all of them costs the
// search more than the replies themselves.
//
// So here only the moves that can answer the check are generated (king steps, and other
// moves onto the squares that take the checker or block its line, and en passant, whose
// victim may be the checker), judged as DoMove would, and when their scores all differ,
// written to the list by falling score. Otherwise, or when the full list would not be the
// same for another reason (the previous line's move is still followed and would be raised,
// the move stack might overflow, the side has several kings), the caller lists every move.
#include <algorithm>

#include "engine/ChessEngine.h"

namespace kalvoran::engine {

namespace {

// More moves than any position has: 64 pieces with fewer than 28 moves each, two castlings
// and two en-passant captures. A full list never overflows the stack with this much room.
constexpr int LongestList = 28 * 64 + 4;

}  // namespace

bool ChessEngine::ListEvasionsInOrder() {
  const KingSafety& safety = SafetyHere();
  if (FollowingLine || safety.Kings != 1) return false;
  const int ply = ply_;
  if (PlyFirst[ply] + LongestList > MoveSlots) return false;
  GenerateEvasions(safety);

  // Keep the legal ones; refuse the list when two of them share a score.
  // En passant is judged by making it, which must not count as a node of the search.
  const std::uint64_t nodes = NodeCount;
  MoveEntry* const first = MoveStack + PlyFirst[ply];
  MoveEntry* legal = first;
  for (MoveEntry* m = first; m != MoveStack + PlyEnd[ply]; ++m) {
    const EngineMove move = m->Move;
    const bool keeps =
        (MoveFlags(move) & MoveEnPassant) ? TryMove(move) == 1 : KeepsKingSafe(MoveFrom(move), MoveTo(move)) == 1;
    if (keeps) *legal++ = *m;
  }
  NodeCount = nodes;
  std::sort(first, legal, [](const MoveEntry& a, const MoveEntry& b) { return a.Score > b.Score; });
  if (std::adjacent_find(first, legal, [](const MoveEntry& a, const MoveEntry& b) { return a.Score == b.Score; }) !=
      legal)
    return false;
  PlyEnd[ply] = static_cast<std::int32_t>(legal - MoveStack);
  if (ply + 1 < MaxPly) PlyFirst[ply + 1] = PlyEnd[ply];
  return true;
}

}  // namespace kalvoran::engine

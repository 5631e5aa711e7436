// Attack and check tests.
#include "engine/ChessEngine.h"
#include "engine/Geometry.h"

namespace engine {

bool ChessEngine::SquareAttacked(int target, int by) const {
  for (int s = 0; s < 64; ++s) {
    if (SquareOwner[s] != by) continue;
    const int kind = SquareKind[s];
    if (kind == Pawn) {
      if (by == White) {
        if (FileOf(s) != 0 && s - 9 == target) return true;
        if (FileOf(s) != 7 && s - 7 == target) return true;
      } else {
        if (FileOf(s) != 0 && s + 7 == target) return true;
        if (FileOf(s) != 7 && s + 9 == target) return true;
      }
      continue;
    }
    for (int d = 0; d < StepCount[kind]; ++d) {
      const int step = StepTable[kind][d];
      int cur = s;
      for (;;) {
        const int next = Board120[Board120Index[cur] + step];
        if (next < 0) break;
        if (next == target) return true;
        if (SquareOwner[next] != Empty || !SlidingKind[kind]) break;
        cur = next;
      }
    }
  }
  return false;
}

bool ChessEngine::SideInCheck(int side) const {
  for (int s = 0; s < 64; ++s)
    if (SquareOwner[s] == side && SquareKind[s] == King) return SquareAttacked(s, side ^ 1);
  return false;
}

}  // namespace engine

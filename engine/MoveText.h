#pragma once
// Text of an engine move: from + to in lower case ("e2e4"), plus the promotion letter
// ("n", "b", "r", "q") when the move carries a promotion kind. The all-zero move is "a8a8".

#include <string>

#include "engine/EngineTypes.h"

namespace kalvoran::engine {

std::string SquareText(int square);
std::string MoveText(EngineMove move);

}  // namespace kalvoran::engine

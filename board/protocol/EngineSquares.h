#pragma once
// Engine squares as the board's Square values, through the engine's own crossing.

#include "board/rules/Square.h"
#include "engine/EngineTypes.h"

namespace kalvoran::protocol {

constexpr rules::Square SquareOfEngine(int engineSquare) {
  return rules::SquareFromIndex(kalvoran::engine::BoardSquareOfEngineSquare(engineSquare));
}

}  // namespace kalvoran::protocol

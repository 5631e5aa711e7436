#pragma once
// For tests only: the inner parts of TChessBrd that its published interface does not show.

#include <functional>
#include <utility>

#include "board/ChessBrd.h"

struct TChessBrdTestSeam {
  static const kalvoran::protocol::EngineLink& Engine(const TChessBrd& board) { return *board.engine_; }
  // Told of every step of a slide.
  static void SetSlideStepHook(TChessBrd& board, std::function<void(const kalvoran::view::SlideStep&)> hook) {
    board.slide_.onStep = std::move(hook);
  }
};

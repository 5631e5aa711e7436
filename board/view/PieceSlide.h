#pragma once
// The paths of the move animation: the floating image of a piece carried one pixel per step,
// with an optional pause per step, in the coordinates of the window it floats over.
//
// A step at (x, y): read the clock, move the image there and show it, then, with a delay d > 0,
// wait until more than d milliseconds have passed since that reading, so every step lasts at
// least d + 1 ms. The wait sleeps; nothing else of the user interface runs meanwhile, nor at
// any time during a slide.

#include <cstdint>
#include <functional>

#include "platform/DragImageList.h"

namespace kalvoran::view {

// One step as it happened: where the image's corner went, the clock when the step began and
// the last clock reading of its wait (the first one when it did not wait).
struct SlideStep {
  int x = 0;
  int y = 0;
  std::uint32_t startTick = 0;
  std::uint32_t endTick = 0;
};

class PieceSlide {
 public:
  explicit PieceSlide(kalvoran::platform::DragImageList& image) : image_(image) {}

  // x from x1 to x2, one pixel at a time, both included: |x2 − x1| + 1 steps.
  void Horizontal(int x1, int x2, int y, int delay);
  // y from y1 to y2 at fixed x: |y2 − y1| + 1 steps.
  void Vertical(int y1, int y2, int x, int delay);
  // Along the longer axis one pixel per step, the other coordinate growing in equal real
  // increments and cut toward zero; no step at all when the two points are the same.
  void Straight(int x1, int y1, int x2, int y2, int delay);

  // Told of every step after it has ended (for tests).
  std::function<void(const SlideStep&)> onStep;

 private:
  void Step(int x, int y, int delay);

  kalvoran::platform::DragImageList& image_;
};

}  // namespace kalvoran::view

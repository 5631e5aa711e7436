/*
 * Works out a path as whole-pixel points and plays them in order on the calling thread. Each point
 * goes to Step, which places the image, waits out the pause and then calls onStep if it is set.
 */
#include "board/view/PieceSlide.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Clock.h"

namespace kalvoran::view {

void PieceSlide::Step(int x, int y, int delay) {
  const std::uint32_t t0 = kalvoran::platform::GetTickCount();
  image_.DragMove(x, y);
  image_.ShowDragImage();
  std::uint32_t now = t0;
  if (delay > 0) {
    const auto wanted = static_cast<std::uint32_t>(delay);
    // Sleeps for what is left rather than spinning: the thread is busy with the slide anyway,
    // but the core is not.
    while (kalvoran::platform::TicksBetween(t0, now) <= wanted) {
      // The loop test keeps the elapsed ticks at or below wanted, so this unsigned difference is
      // at least 1: with a delay of 15 and 4 ms gone it sleeps 12.
      std::this_thread::sleep_for(std::chrono::milliseconds(wanted + 1 - kalvoran::platform::TicksBetween(t0, now)));
      now = kalvoran::platform::GetTickCount();
    }
  }
  if (onStep) onStep(SlideStep{x, y, t0, now});
}

void PieceSlide::Horizontal(int x1, int x2, int y, int delay) {
  const int dir = x2 >= x1 ? 1 : -1;
  // The end is tested after the step, so x2 itself is shown and x1 == x2 still gives one step.
  for (int x = x1;; x += dir) {
    Step(x, y, delay);
    if (x == x2) break;
  }
}

void PieceSlide::Vertical(int y1, int y2, int x, int delay) {
  const int dir = y2 >= y1 ? 1 : -1;
  for (int y = y1;; y += dir) {
    Step(x, y, delay);
    if (y == y2) break;
  }
}

void PieceSlide::Straight(int x1, int y1, int x2, int y2, int delay) {
  if (x1 == x2 && y1 == y2) return;
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  // On a tie x leads, and the divisor is never zero because equal points have already returned.
  // From (0,0) to (4,2), y runs 0, 0.5, 1, 1.5, 2 and is shown as 0, 0, 1, 1, 2.
  if (std::abs(dy) > std::abs(dx)) {
    const double increment = static_cast<double>(dx) / std::abs(dy);
    const int dir = dy > 0 ? 1 : -1;
    double fx = x1;
    for (int y = y1;; y += dir) {
      Step(static_cast<int>(fx), y, delay);  // the cast cuts toward zero
      if (y == y2) break;
      fx += increment;
    }
  } else {
    const double increment = static_cast<double>(dy) / std::abs(dx);
    const int dir = dx > 0 ? 1 : -1;
    double fy = y1;
    for (int x = x1;; x += dir) {
      Step(x, static_cast<int>(fy), delay);
      if (x == x2) break;
      fy += increment;
    }
  }
}

}  // namespace kalvoran::view

#pragma once
// A monotonic millisecond clock that wraps at 2^32, like the tick counter the animation timing
// was written against. Differences of two readings are taken as unsigned 32-bit values, so they
// stay right across the wrap.

#include <cstdint>

namespace kalvoran::platform {

std::uint32_t GetTickCount();

// Milliseconds from `earlier` to `later`, correct across one wrap of the counter.
constexpr std::uint32_t TicksBetween(std::uint32_t earlier, std::uint32_t later) { return later - earlier; }

}  // namespace kalvoran::platform

#pragma once
// Scheduling priorities a worker thread can be given, from lowest to highest.

namespace kalvoran::platform {

enum class ThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

}  // namespace kalvoran::platform

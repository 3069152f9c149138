#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The one clock of the engine. Running, it is monotonic; in tests and headless runs it is virtual and
// moves only when a frame is stepped, so timed rules are tested without sleeping.
class Clock {
public:
    // Milliseconds on the interval clock (monotonic or virtual); only differences are meaningful.
    static std::int64_t millisecond();
    // Microseconds on the same clock.
    static std::int64_t microsecond();
    // Microseconds of the monotonic clock even when the interval clock is virtual: for measuring work.
    static std::int64_t steadyMicroseconds();

    static void useVirtual(bool on);
    static bool isVirtual();
    static void advanceVirtual(double seconds);
    static void setVirtualMicroseconds(std::int64_t us);

    // Wall-clock seconds since the epoch, for dates only. Tests may pin it; 0 unpins.
    static std::time_t wallSeconds();
    static void setWallOverride(std::time_t seconds);
};

} // namespace engine

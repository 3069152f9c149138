/*
 * Supplies interval time from either the steady clock or a manually advanced counter, and wall
 * time that can be pinned. The state is atomic, so threads may read it while another changes it.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
std::atomic<bool> s_virtual{false};
// Starts well above zero so that "0 = never" sentinels in callers stay distinct from the first frame.
std::atomic<std::int64_t> s_virtualUs{1'000'000'000};
std::atomic<std::time_t> s_wallOverride{0};
} // namespace

std::int64_t Clock::microsecond() {
    if (s_virtual.load()) return s_virtualUs.load();
    return steadyMicroseconds();
}

std::int64_t Clock::steadyMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::millisecond() { return microsecond() / 1000; }

// Switching does not carry the time over, so intervals measured across a switch mean nothing.
void Clock::useVirtual(bool on) { s_virtual.store(on); }
bool Clock::isVirtual() { return s_virtual.load(); }

void Clock::advanceVirtual(double seconds) {
    // Rounds to whole microseconds, so a step of 1/60 second adds 16667; zero and negative steps
    // are ignored.
    if (seconds > 0) s_virtualUs.fetch_add(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

void Clock::setVirtualMicroseconds(std::int64_t us) { s_virtualUs.store(us); }

std::time_t Clock::wallSeconds() {
    std::time_t pinned = s_wallOverride.load();
    return pinned != 0 ? pinned : std::time(nullptr);
}

void Clock::setWallOverride(std::time_t seconds) { s_wallOverride.store(seconds); }

} // namespace engine

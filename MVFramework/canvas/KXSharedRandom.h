#pragma once

#include <cstdint>

// One Mersenne Twister for the whole process, for values that must not disturb the C library's
// generator (stamp sizes). Render thread only.
class KXSharedRandom {
public:
    // Uniform in [0, 1): a 32-bit draw divided by 2^32.
    static float random01();
    static void seed(std::uint32_t value);
};

#pragma once

#include <cstdint>

namespace engine {

// Where every random source of the process takes its seed: the random device by default, or a run of
// seeds derived from one fixed seed, so that a headless run repeats exactly. Render thread only.
class RandomSeed {
public:
    // Fixes the seed and seeds the C library's generator with it.
    static void fix(std::uint32_t seed);
    // Back to the random device (tests that fixed a seed call this when they end).
    static void release();
    static bool isFixed();
    // A seed for a new generator: the next of the fixed run, else one from the random device.
    static std::uint32_t next();
};

} // namespace engine

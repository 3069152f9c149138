#pragma once

#include <cstdint>

namespace engine {

// A small seedable generator (xorshift32) for particle systems, so that runs repeat exactly.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint32_t seed) { m_state = seed ? seed : 0x9E3779B9u; }
    std::uint32_t next() {
        std::uint32_t x = m_state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        m_state = x;
        return x;
    }
    // [0, 1)
    float zeroToOne() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float minusOneToOne() { return zeroToOne() * 2.0f - 1.0f; }

private:
    std::uint32_t m_state = 1;
};

} // namespace engine

#pragma once

#include "engine/grid/GridAction.h"

#include <cstdint>

namespace engine {

// Shakes every vertex of the grid each step by a whole number of points in [-range, range] in x and y
// (and z with shakeZ), from its original place. Random numbers come from a seedable generator.
class Shaky3D : public GridAction {
public:
    static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
    void update(float t) override;
    Shaky3D* clone() const override;

    void setRandomSeed(std::uint32_t seed) { m_state = seed ? seed : 1u; }
    // Shakes made after this repeat the same moves.
    static void setDefaultRandomSeed(std::uint32_t seed) { s_nextSeed = seed; }

protected:
    Shaky3D();
    int nextOffset();

    int m_range = 0;
    bool m_shakeZ = false;
    std::uint32_t m_state = 1;
    static std::uint32_t s_nextSeed;
};

} // namespace engine

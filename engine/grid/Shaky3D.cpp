/*
 * Moves the grid's vertices by fresh random offsets on each update, starting from their original
 * places so that the shaking does not drift. A static seed is handed from one new action to the
 * next, and each action then runs its own generator.
 */
#include "engine/grid/Shaky3D.h"

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"
#include "engine/grid/Grid3D.h"

#include <algorithm>

namespace engine {

std::uint32_t Shaky3D::s_nextSeed = 0x6C078965u;

Shaky3D::Shaky3D() {
    setRandomSeed(s_nextSeed);
    // Steps the shared seed, wrapping at 32 bits, so the next action gets a different sequence.
    s_nextSeed = s_nextSeed * 1664525u + 1013904223u;
}

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
    return createAutoreleased(new Shaky3D(), [&](Shaky3D* a) {
        return a->initWithDuration(duration, gridSize, range, shakeZ);
    });
}

bool Shaky3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    if (range < 0) {
        Log::error("Shaky3D", "negative range %d", range);
        return false;
    }
    // The cap keeps 2 * m_range + 1 in nextOffset within int: at most 2097153.
    m_range = std::min(range, 1 << 20);
    m_shakeZ = shakeZ;
    return true;
}

// A xorshift step whose state must not be zero, or it would stay zero; setRandomSeed turns 0 into
// 1. From state 1 the next state is 270369; with range 5 that is 270369 % 11 = 0, giving an offset
// of -5.
int Shaky3D::nextOffset() {
    std::uint32_t x = m_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_state = x;
    if (m_range == 0) return 0;
    return static_cast<int>(x % static_cast<std::uint32_t>(2 * m_range + 1)) - m_range;
}

void Shaky3D::update(float) {
    Grid3D* grid = getGrid();
    if (!grid) return;
    const int columns = static_cast<int>(m_gridSize.width), rows = static_cast<int>(m_gridSize.height);
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            Vec3 v = grid->getOriginalVertex(column, row);
            v.x += static_cast<float>(nextOffset());
            v.y += static_cast<float>(nextOffset());
            // Without shakeZ only two numbers are drawn per vertex, so the same seed gives other
            // moves than with it.
            if (m_shakeZ) v.z += static_cast<float>(nextOffset());
            grid->setVertex(column, row, v);
        }
    }
}

// The copy goes through create and so takes its own seed; it does not repeat this action's moves.
Shaky3D* Shaky3D::clone() const { return Shaky3D::create(getDuration(), m_gridSize, m_range, m_shakeZ); }

} // namespace engine

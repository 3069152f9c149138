#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <map>
#include <string>

// What the helper families (TNUtils, PUtils, TNActionHelper) keep between calls, in one place. Only their own sources (and
// tests) include this.
struct HelperState {
    // The click throttle: the last time each key passed.
    std::map<std::string, std::int64_t> m_clickTimes;
    // The last voice played.
    std::string m_lastVoice;
    // The next particle of each rotation of names.
    std::map<std::string, int> m_particleOrder;
    // Where each key's turning node was at the last sample.
    std::map<std::string, engine::Vec2> m_lastPositions;
    // The rotation of three particle files: -1 the next call plays the first, 1 the second, 2 the third.
    int m_prePlayParticleIndex = -1;
    // Scroll-demo keys and their marks; a mark longer than 2 characters means shown.
    std::map<std::string, std::string> m_scrollDemoMarks;
};

// The one instance, destroyed at exit.
HelperState& helperState();
// Everything back to its start.
void resetHelperState();

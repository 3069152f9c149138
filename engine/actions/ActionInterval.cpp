/*
 * Adds up frame times and hands updateExact the elapsed share of the duration, from 0 to 1.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::warn("ActionInterval", "refused duration %f", static_cast<double>(duration));
        return false;
    }
    m_duration = duration;
    m_elapsed = 0.0;
    m_firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0.0;
    } else {
        m_elapsed += dt;
    }
    // With duration 2 and steps of 0.5 the progress runs 0, 0.25, 0.5. A zero duration goes
    // straight to 1 and avoids dividing by zero.
    double t = m_duration > 0.0 ? std::clamp(m_elapsed / m_duration, 0.0, 1.0) : 1.0;
    updateExact(t);
}

} // namespace engine

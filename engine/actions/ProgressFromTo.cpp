/*
 * Sets a progress timer's percentage on the straight line between two fixed values; clone and
 * reverse build new actions from the same settings, without the elapsed time.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased(new ProgressFromTo(), [&](ProgressFromTo* a) {
        return a->initWithDuration(duration, fromPercentage, toPercentage);
    });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_from = fromPercentage;
    m_to = toPercentage;
    return true;
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.25 sets 35. An ease that overshoots to t = 1.2 passes on 92. The cast
    // gives null for other targets and for none.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(getDuration(), m_from, m_to); }

ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(getDuration(), m_to, m_from); }

} // namespace engine

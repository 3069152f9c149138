/*
 * Moves a progress timer from its current percentage to a fixed one, with the start value read
 * when the action starts.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased(new ProgressTo(), [&](ProgressTo* a) { return a->initWithDuration(duration, percentage); });
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_to = percentage;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read anew on each start, so a second run sets out from wherever the timer then stands.
    m_from = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    // Started at 40 with an end of 100, t = 0.5 sets 70.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

// Only the duration and the end value are copied; the copy finds its own start value.
ProgressTo* ProgressTo::clone() const { return ProgressTo::create(getDuration(), m_to); }

} // namespace engine

/*
 * Redraws the wait at every start, so an action that is repeated or run again can wait a different
 * length each time.
 */
#include "MVFramework/base/actions/KXActionDelayTimeRandom.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/ActionCreate.h"

namespace {
constexpr float kStepsPerSecond = 10000.0f;
} // namespace

KXActionDelayTimeRandom* KXActionDelayTimeRandom::create(float min, float max) {
    return engine::createAutoreleased(new KXActionDelayTimeRandom(),
                                      [&](KXActionDelayTimeRandom* a) { return a->initWithRange(min, max); });
}

float KXActionDelayTimeRandom::drawDuration(float min, float max) {
    // For min 1 and max 2.5 this gives 15000 steps, so the longest wait is 1 + 14999 / 10000 =
    // 2.4999 seconds.
    const int steps = static_cast<int>((max - min) * kStepsPerSecond);
    // randomInt of a negative count is still in [0, |count|), so the draw never goes below min.
    return min + static_cast<float>(KXUtils::randomInt(steps)) / kStepsPerSecond;
}

bool KXActionDelayTimeRandom::initWithRange(float min, float max) {
    m_min = min;
    m_max = max;
    return initWithDuration(drawDuration(min, max));
}

void KXActionDelayTimeRandom::startWithTarget(engine::Node* target) {
    // Set before the base class starts, so that the run begins with the new length in place.
    setDuration(drawDuration(m_min, m_max));
    DelayTime::startWithTarget(target);
}

/*
 * Converts absolute curve points to offsets from the target's position at start, and leaves the
 * motion to BezierBy.
 */
#include "engine/actions/interval/BezierTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased(new BezierTo(), [&](BezierTo* a) { return a->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    if (!BezierBy::initWithDuration(duration, config)) return false;
    // Kept apart from m_config, which each start overwrites, so restarts and clones work from the
    // absolute points.
    m_toConfig = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 start = target->getPosition();
    // An end at x = 100 with the target at 30 becomes an offset of 70.
    m_config.endPosition = m_toConfig.endPosition - start;
    m_config.controlPoint1 = m_toConfig.controlPoint1 - start;
    m_config.controlPoint2 = m_toConfig.controlPoint2 - start;
}

BezierTo* BezierTo::clone() const { return BezierTo::create(getDuration(), m_toConfig); }

} // namespace engine

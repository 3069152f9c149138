/*
 * Moves the target along a curve of offsets from its start. Each update adds the offset at t to
 * the start and remembers the result, so the next one can notice movement from elsewhere.
 */
#include "engine/actions/interval/BezierBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// One coordinate of the curve; its first point is 0, so that term is left out. With p1 = 0, p2 =
// p3 = 10 and t = 0.5 it gives 3.75 + 1.25 = 5.
float cubic(float p1, float p2, float p3, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased(new BezierBy(), [&](BezierBy* a) { return a->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    Vec2 offset(cubic(c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                cubic(c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    // If the target was left at x = 10 and is now at 13, the rest of the curve shifts by 3.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 position = m_startPosition + offset;
    m_target->setPosition(position);
    m_previousPosition = position;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(getDuration(), m_config); }

BezierBy* BezierBy::reverse() const {
    // The same curve run from its end back to its start.
    BezierConfig r;
    r.endPosition = -m_config.endPosition;
    // The control points swap and are measured from the old end: end 10 with controls 2 and 7
    // becomes end -10 with controls -3 and -8.
    r.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    r.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    return BezierBy::create(getDuration(), r);
}

} // namespace engine

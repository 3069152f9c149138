/*
 * Captures the node's skew when started and moves each axis in a straight line over the stored
 * difference. SkewBy replaces only that difference and uses the same update().
 */
#include "engine/actions/interval/SkewTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createAutoreleased(new SkewTo(), [&](SkewTo* a) { return a->initWithDuration(duration, skewX, skewY); });
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_endX = skewX;
    m_endY = skewY;
    return true;
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
    // A plain difference without wrapping, so going from 350 to 10 runs back through 340 degrees
    // instead of forward through 20.
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void SkewTo::update(float t) {
    if (!m_target) return;
    m_target->setSkewX(m_startX + m_deltaX * t);
    m_target->setSkewY(m_startY + m_deltaY * t);
}

SkewTo* SkewTo::clone() const { return SkewTo::create(getDuration(), m_endX, m_endY); }

} // namespace engine

/*
 * Stores the skew amounts in the end fields of SkewTo and, at the start, uses them directly as
 * deltas.
 */
#include "engine/actions/interval/SkewBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createAutoreleased(new SkewBy(), [&](SkewBy* a) { return a->initWithDuration(duration, deltaX, deltaY); });
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // The end values hold the deltas here.
    m_deltaX = m_endX;
    // Must come after the base call, which sets the deltas to end minus start; a start of 10 and
    // an amount of 30 should end at 40.
    m_deltaY = m_endY;
}

SkewBy* SkewBy::clone() const { return SkewBy::create(getDuration(), m_endX, m_endY); }

SkewBy* SkewBy::reverse() const { return SkewBy::create(getDuration(), -m_endX, -m_endY); }

} // namespace engine

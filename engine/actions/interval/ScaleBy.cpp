/*
 * Turns factors into scale differences at the start and lets the inherited ScaleTo::update() apply
 * them.
 */
#include "engine/actions/interval/ScaleBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased(new ScaleBy(),
                              [&](ScaleBy* a) { return a->initWithDuration(duration, factorX, factorY); });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end values hold the factors here.
    m_deltaX = m_startScaleX * m_endScaleX - m_startScaleX;
    // A start scale of 2 with a factor of 1.5 gives a delta of 1, ending at 3. This replaces the
    // delta the base call computed by treating the factor as a target scale.
    m_deltaY = m_startScaleY * m_endScaleY - m_startScaleY;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(getDuration(), m_endScaleX, m_endScaleY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of zero has no inverse, so callers must be ready for null.
    if (m_endScaleX == 0.0f || m_endScaleY == 0.0f) return nullptr;
    return ScaleBy::create(getDuration(), 1.0f / m_endScaleX, 1.0f / m_endScaleY);
}

} // namespace engine

/*
 * Takes the node's scale at the start, stores the difference to the end per axis, and interpolates
 * linearly in update(). ScaleBy shares this update, so the stepping relies on the start and delta
 * fields alone.
 */
#include "engine/actions/interval/ScaleTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased(new ScaleTo(), [&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
    m_deltaX = m_endScaleX - m_startScaleX;
    m_deltaY = m_endScaleY - m_startScaleY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    if (t == 1.0f) {
        // Uses start plus delta rather than the end fields, because in a ScaleBy those hold
        // factors: a start of 2 with a factor of 1.5 must end at 3, not 1.5.
        m_target->setScale(m_startScaleX + m_deltaX, m_startScaleY + m_deltaY);
        return;
    }
    m_target->setScale(m_startScaleX + m_deltaX * t, m_startScaleY + m_deltaY * t);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(getDuration(), m_endScaleX, m_endScaleY); }

} // namespace engine

/*
 * Reads both rotation skews at the start and sets each to that start plus its angle times t.
 * Unlike MoveBy, it does not track outside changes: a rotation set by others during the action is
 * overwritten at the next update.
 */
#include "engine/actions/interval/RotateBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float angle) { return create(duration, angle, angle); }

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    return createAutoreleased(new RotateBy(),
                              [&](RotateBy* a) { return a->initWithDuration(duration, angleX, angleY); });
}

bool RotateBy::initWithDuration(float duration, float angleX, float angleY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_angleX = angleX;
    m_angleY = angleY;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getRotationSkewX();
    m_startY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    // Computed from the stored start, so rounding does not build up over the frames. The result is
    // not wrapped: 300 turned by 90 ends at 390.
    m_target->setRotationSkewX(m_startX + m_angleX * t);
    m_target->setRotationSkewY(m_startY + m_angleY * t);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(getDuration(), m_angleX, m_angleY); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(getDuration(), -m_angleX, -m_angleY); }

} // namespace engine

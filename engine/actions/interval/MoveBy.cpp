/*
 * Sets the node to a tracked start plus delta times t on each update, after shifting that start by
 * whatever moved the node since the last update.
 */
#include "engine/actions/interval/MoveBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased(new MoveBy(), [&](MoveBy* a) { return a->initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // With a start of 0 and a delta of 100, t 0.25 places the node at 25. If something drags it to
    // 35, the start becomes 10 and t 0.5 gives 60.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 position = m_startPosition + m_delta * t;
    m_target->setPosition(position);
    m_previousPosition = position;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(getDuration(), m_delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(getDuration(), -m_delta); }

} // namespace engine

/*
 * Places the node afresh on each update from a start point plus a share of the delta, with a
 * parabolic arc added to y. startWithTarget() must run first, as it records the positions that
 * update() compares against.
 */
#include "engine/actions/interval/JumpBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased(new JumpBy(),
                              [&](JumpBy* a) { return a->initWithDuration(duration, delta, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    // Zero jumps are accepted and give a straight move, since the arc is then zero throughout.
    if (jumps < 0 || !ActionInterval::initWithDuration(duration)) return false;
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // The fraction of the current hop: with 2 jumps, t 0.25 gives 0.5, where 4 * 0.5 * 0.5 is 1
    // and the arc peaks at m_height. At t 0.5 and 1 it is 0, so the node is back on the straight
    // line.
    float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    float y = m_height * 4.0f * hop * (1.0f - hop) + m_delta.y * t;
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 position = m_startPosition + Vec2(m_delta.x * t, y);
    m_target->setPosition(position);
    m_previousPosition = position;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(getDuration(), m_delta, m_height, m_jumps); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(getDuration(), -m_delta, m_height, m_jumps); }

} // namespace engine

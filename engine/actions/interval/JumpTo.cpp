/*
 * Reuses the hopping of JumpBy and only works out the delta late, from the wanted position and
 * where the node stands at the start.
 */
#include "engine/actions/interval/JumpTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased(new JumpTo(),
                              [&](JumpTo* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    // The zero delta is a placeholder until startWithTarget() sets the real one.
    if (!JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps)) return false;
    m_endPosition = position;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // From x 30 to an end of 100 the delta is 70. It is taken on every start, so a restarted
    // action still aims at the same end.
    m_delta = m_endPosition - target->getPosition();
}

JumpTo* JumpTo::clone() const { return JumpTo::create(getDuration(), m_endPosition, m_height, m_jumps); }

} // namespace engine

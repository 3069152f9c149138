/*
 * Turns a fixed end position into a delta at the start and leaves the stepping to
 * MoveBy::update().
 */
#include "engine/actions/interval/MoveTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased(new MoveTo(), [&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    if (!MoveBy::initWithDuration(duration, Vec2::ZERO)) return false;
    m_endPosition = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, and precedes the first update, which would otherwise use the zero
    // delta from initWithDuration().
    m_delta = m_endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const { return MoveTo::create(getDuration(), m_endPosition); }

} // namespace engine

/*
 * Scales the time handed to an inner action, which alone tracks progress and decides when it is
 * done. Start and stop reach both objects, so their targets stay in step.
 */
#include "engine/actions/composite/Speed.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAutoreleased(new Speed(), [&](Speed* s) { return s->initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    action->retain();
    safeRelease(m_inner);
    m_inner = action;
    m_speed = speed;
    return true;
}

Speed::~Speed() { safeRelease(m_inner); }

bool Speed::isDone() const { return m_inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

// With speed 2, a step of 0.5 s advances the inner action by 1 s; speed 0 passes no time on.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

Speed* Speed::clone() const {
    ActionInterval* inner = m_inner->clone();
    return inner ? create(inner, m_speed) : nullptr;
}

Speed* Speed::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    // The factor stays as it is; only the inner action is turned round.
    return inner ? create(inner, m_speed) : nullptr;
}

} // namespace engine

/*
 * Steps the inner action directly and restarts it whenever it is done, leaving its own duration at
 * 0.
 */
#include "engine/actions/composite/RepeatForever.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased(new RepeatForever(), [&](RepeatForever* r) { return r->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action || !ActionInterval::initWithDuration(0.0f)) return false;
    action->retain();
    safeRelease(m_inner);
    m_inner = action;
    return true;
}

RepeatForever::~RepeatForever() { safeRelease(m_inner); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startChild(m_inner, target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    while (m_inner->isDone() && m_target) {
        // Taken before the restart, while the elapsed time is still that of the finished
        // iteration: 1.25 s elapsed of a 1 s action carries 0.25 s.
        double carry = m_inner->getElapsedExact() - m_inner->getDurationExact();
        startChild(m_inner, m_target);
        // The first step of an interval counts no time; the carry follows it.
        m_inner->step(0.0f);
        // A zero-length action would be done again at once and keep this loop running, so it gets
        // one restart per step. A carry longer than an iteration goes round the loop again.
        if (carry <= 0.0 || m_inner->getDurationExact() <= 0.0) break;
        m_inner->step(static_cast<float>(carry));
    }
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* inner = m_inner->clone();
    return inner ? create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner ? create(inner) : nullptr;
}

} // namespace engine

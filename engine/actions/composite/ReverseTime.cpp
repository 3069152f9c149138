/*
 * Plays an inner action from its end to its start by mirroring the progress passed to it. Both
 * have the same duration, so the mirrored progress covers the same span of time.
 */
#include "engine/actions/composite/ReverseTime.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    return createAutoreleased(new ReverseTime(), [&](ReverseTime* r) { return r->initWithAction(action); });
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    if (!action || !ActionInterval::initWithDuration(0.0f)) return false;
    setDurationExact(action->getDurationExact());
    action->retain();
    safeRelease(m_inner);
    m_inner = action;
    return true;
}

ReverseTime::~ReverseTime() { safeRelease(m_inner); }

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startChild(m_inner, target);
}

void ReverseTime::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// At t = 0.25 the inner action is set to 0.75; the first progress, 0, sets it to its end.
void ReverseTime::updateExact(double t) { m_inner->progressTo(1.0 - t); }

ReverseTime* ReverseTime::clone() const {
    FiniteTimeAction* inner = m_inner->clone();
    return inner ? create(inner) : nullptr;
}

ReverseTime* ReverseTime::reverse() const {
    // Reversed twice: the inner action forwards again, kept in a wrapper of the right kind.
    FiniteTimeAction* inner = m_inner->clone();
    // Two mirrors cancel out: 1 - (1 - t) is t. The clone keeps the new action independent of the
    // one held here.
    ReverseTime* once = inner ? create(inner) : nullptr;
    return once ? create(once) : nullptr;
}

} // namespace engine

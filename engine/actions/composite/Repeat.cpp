/*
 * Turns overall progress into a position counted in iterations and plays the inner action up to
 * it. m_completed holds the iterations finished and m_innerRunning whether the inner action is
 * started, so that updates and stop() agree on when it needs starting or stopping.
 */
#include "engine/actions/composite/Repeat.h"

#include "engine/actions/ActionCreate.h"

#include <cfloat>
#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased(new Repeat(), [&](Repeat* r) { return r->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, std::uint64_t times) {
    if (!action || !ActionInterval::initWithDuration(0.0f)) return false;
    setDurationExact(action->getDurationExact() * static_cast<double>(times));
    // Retained before the old one is released, so passing the action already held does not destroy
    // it.
    action->retain();
    safeRelease(m_inner);
    m_inner = action;
    m_times = times;
    return true;
}

Repeat::~Repeat() { safeRelease(m_inner); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
    if (m_times > 0) {
        startChild(m_inner, target);
        m_innerRunning = true;
    }
}

void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::updateExact(double t) {
    if (m_times == 0) return;
    const double times = static_cast<double>(m_times);
    double goal;
    if (t >= 1.0) {
        goal = times;
    } else if (m_inner->getDurationExact() <= 0.0) {
        // A zero-length action has no positions between its iterations; they all wait for t = 1.
        return;
    } else {
        // With 3 times, t = 0.5 gives 1.5: the first iteration is finished and the second stands
        // at 0.5.
        goal = t * times;
        // A seam computed from a ratio may land a hair short of its whole number.
        double whole = std::round(goal);
        if (std::fabs(goal - whole) <= 4.0 * DBL_EPSILON * whole) goal = whole;
    }
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            startChild(m_inner, m_target);
            m_innerRunning = true;
        }
        double local = goal - static_cast<double>(m_completed);
        if (local < 1.0) {
            // If t falls back into finished iterations, the current one is held at its start;
            // m_completed never counts down.
            m_inner->progressTo(local > 0.0 ? local : 0.0);
            return;
        }
        m_inner->progressTo(1.0);
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
        // The action may have stopped this one from inside.
        if (!m_target) return;
    }
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* inner = m_inner->clone();
    if (!inner) return nullptr;
    return createAutoreleased(new Repeat(), [&](Repeat* r) { return r->initWithAction(inner, m_times); });
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = m_inner->reverse();
    if (!inner) return nullptr;
    return createAutoreleased(new Repeat(), [&](Repeat* r) { return r->initWithAction(inner, m_times); });
}

} // namespace engine

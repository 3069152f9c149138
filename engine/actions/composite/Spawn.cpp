/*
 * Drives two actions with one shared progress. initWithTwoActions first pads the shorter one with
 * a wait, so that the same t means the same moment in both. Longer lists are folded from the left
 * into nested pairs, and starting, stopping and updating pass down through them.
 */
#include "engine/actions/composite/Spawn.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/composite/NoOpAction.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::size_t n = actions.size();
    while (n > 0 && !actions[n - 1]) --n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!actions[i]) {
            Log::warn("Spawn", "null action in the list");
            return nullptr;
        }
    }
    if (n == 0) return createWithTwoActions(NoOpAction::create(), NoOpAction::create());
    // A pair always needs two actions, so a single one is joined by a filler without effect.
    if (n == 1) return createWithTwoActions(actions[0], NoOpAction::create());
    Spawn* spawn = createWithTwoActions(actions[0], actions[1]);
    // Three actions become ((a, b), c); a failed pair ends the loop and null is returned.
    for (std::size_t i = 2; i < n && spawn; ++i) spawn = createWithTwoActions(spawn, actions[i]);
    return spawn;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createAutoreleased(new Spawn(), [&](Spawn* s) { return s->initWithTwoActions(first, second); });
}

namespace {
// The action followed by a wait of `extra` seconds, or the action itself.
FiniteTimeAction* padded(FiniteTimeAction* action, double extra) {
    if (extra <= 0.0) return action;
    DelayTime* wait = DelayTime::create(0.0f);
    if (!wait) return nullptr;
    wait->setDuration(static_cast<float>(extra));
    return Sequence::createWithTwoActions(action, wait);
}
} // namespace

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second || !ActionInterval::initWithDuration(0.0f)) return false;
    double d1 = first->getDurationExact();
    double d2 = second->getDurationExact();
    // One call at most adds a wait, as the differences have opposite signs. With 1 s and 3 s, the
    // first action gets a 2 s wait and the second, with -2, is returned as it is.
    FiniteTimeAction* one = padded(first, d2 - d1);
    FiniteTimeAction* two = padded(second, d1 - d2);
    if (!one || !two) return false;
    setDurationExact(d1 > d2 ? d1 : d2);
    // Both are retained before the old pair is released, in case an action is in both pairs.
    one->retain();
    two->retain();
    safeRelease(m_one);
    safeRelease(m_two);
    m_one = one;
    m_two = two;
    return true;
}

Spawn::~Spawn() {
    safeRelease(m_one);
    safeRelease(m_two);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startChild(m_one, target);
    startChild(m_two, target);
}

void Spawn::stop() {
    m_one->stop();
    m_two->stop();
    ActionInterval::stop();
}

void Spawn::updateExact(double t) {
    m_one->progressTo(t);
    m_two->progressTo(t);
}

Spawn* Spawn::clone() const {
    FiniteTimeAction* a = m_one->clone();
    FiniteTimeAction* b = m_two->clone();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

// A padded half is a sequence, and reversing it puts the wait first. A 1 s action beside a 3 s one
// then starts after 2 s, so that both end together.
Spawn* Spawn::reverse() const {
    FiniteTimeAction* a = m_one->reverse();
    FiniteTimeAction* b = m_two->reverse();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

} // namespace engine

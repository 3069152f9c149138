/*
 * Plays an inner action on a node fixed at creation, whatever node the outer action is started on.
 * The outer duration is copied from the inner one, so progress is handed on unscaled. The forced
 * node and the inner action are both retained until destruction.
 */
#include "engine/actions/composite/TargetedAction.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased(new TargetedAction(),
                              [&](TargetedAction* a) { return a->initWithTarget(target, action); });
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target || !action || !ActionInterval::initWithDuration(0.0f)) return false;
    setDurationExact(action->getDurationExact());
    assignRetained(m_forcedTarget, target);
    assignRetained(m_inner, action);
    return true;
}

TargetedAction::~TargetedAction() {
    safeRelease(m_inner);
    safeRelease(m_forcedTarget);
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The node passed in goes to the base only; the inner action starts on the forced node.
    startChild(m_inner, m_forcedTarget);
}

void TargetedAction::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void TargetedAction::updateExact(double t) { m_inner->progressTo(t); }

TargetedAction* TargetedAction::clone() const {
    FiniteTimeAction* inner = m_inner->clone();
    return inner ? create(m_forcedTarget, inner) : nullptr;
}

TargetedAction* TargetedAction::reverse() const {
    // An inner action without a reverse, such as FadeTo, makes this one null too.
    FiniteTimeAction* inner = m_inner->reverse();
    return inner ? create(m_forcedTarget, inner) : nullptr;
}

} // namespace engine

/*
 * Drives an inner action of the same duration, sending progress through the subclass's ease before
 * progressTo.
 */
#include "engine/actions/ease/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action || !ActionInterval::initWithDuration(0.0f)) return false;
    setDurationExact(action->getDurationExact());
    assignRetained(m_inner, action);
    return true;
}

ActionEase::~ActionEase() { safeRelease(m_inner); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startChild(m_inner, target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::updateExact(double t) {
    // Curves work in float and could end at something like 0.9999999, so the curve is bypassed
    // from t = 1 on.
    m_inner->progressTo(t >= 1.0 ? 1.0 : static_cast<double>(ease(static_cast<float>(t))));
}

} // namespace engine

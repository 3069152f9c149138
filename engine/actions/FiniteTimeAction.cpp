/*
 * Tracks whether a composite's part has already been given its end, so that it is not given twice
 * running.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    m_endDelivered = false;
    Action::startWithTarget(target);
}

void FiniteTimeAction::progressTo(double t) {
    // Progress 0.5, 1, 1 gives two updates; 1, 0, 1 gives three, because going back re-arms the
    // end.
    if (t == 1.0) {
        if (m_endDelivered) return;
        m_endDelivered = true;
    } else {
        m_endDelivered = false;
    }
    updateExact(t);
}

void FiniteTimeAction::startChild(FiniteTimeAction* child, Node* target) {
    child->m_endDelivered = false;
    child->startWithTarget(target);
}

} // namespace engine

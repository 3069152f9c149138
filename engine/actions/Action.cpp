/*
 * Sets and clears an action's target; stop keeps the original target, by which
 * ActionManager::removeAction looks up the entry.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { m_originalTarget = m_target = target; }

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

} // namespace engine

/*
 * Inverts the visibility found at update time, so the outcome depends on the target and not on the
 * action.
 */
#include "engine/actions/instant/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* a = new ToggleVisibility();
    a->autorelease();
    return a;
}

void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

} // namespace engine

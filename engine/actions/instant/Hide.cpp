/*
 * Sets the target's visibility to false at update, does nothing without a target, and has Show as
 * its reverse.
 */
#include "engine/actions/instant/Hide.h"

#include "engine/actions/instant/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

} // namespace engine

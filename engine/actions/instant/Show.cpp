/*
 * Sets the target's visibility to true at update, does nothing without a target, and has Hide as
 * its reverse.
 */
#include "engine/actions/instant/Show.h"

#include "engine/actions/instant/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

} // namespace engine

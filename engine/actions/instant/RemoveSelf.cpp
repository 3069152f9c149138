/*
 * Detaches the target from its parent at update, passing on the stored clean-up choice; a null
 * target is skipped.
 */
#include "engine/actions/instant/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->m_cleanup = cleanup;
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine

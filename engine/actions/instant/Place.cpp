/*
 * Moves the target to the stored position in a single update; without a target nothing happens.
 */
#include "engine/actions/instant/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    a->autorelease();
    return a;
}

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

} // namespace engine

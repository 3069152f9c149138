/*
 * Writes a fixed horizontal flip state instead of toggling it, so a second run asks for the same
 * state again.
 */
#include "engine/actions/instant/FlipX.h"

#include "engine/actions/instant/Flippable.h"
#include "engine/scene/Node.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->m_flipped = flipped;
    a->autorelease();
    return a;
}

void FlipX::update(float) {
    if (auto* flippable = dynamic_cast<Flippable*>(m_target)) flippable->setFlippedX(m_flipped);
}

} // namespace engine

/*
 * Sets the vertical flip through a cast from Node to Flippable, which gives null for a null target
 * too.
 */
#include "engine/actions/instant/FlipY.h"

#include "engine/actions/instant/Flippable.h"
#include "engine/scene/Node.h"

namespace engine {

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->m_flipped = flipped;
    a->autorelease();
    return a;
}

void FlipY::update(float) {
    if (auto* flippable = dynamic_cast<Flippable*>(m_target)) flippable->setFlippedY(m_flipped);
}

} // namespace engine

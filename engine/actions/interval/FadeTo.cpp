/*
 * Blends opacity linearly from the value read at start to the stored goal, so a restart begins at
 * the current opacity.
 */
#include "engine/actions/interval/FadeTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased(new FadeTo(), [&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_toOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    // From 200 to 50 at t = 0.25 this is 162.5, which rounds to 163.
    float value = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
    // Clamped before narrowing, because an ease can push t outside 0..1 and 270 would wrap to 14.
    m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(getDuration(), m_toOpacity); }

} // namespace engine

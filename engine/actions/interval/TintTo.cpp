/*
 * Blends each colour channel from the value read at the start to the requested one and writes the
 * result to the node on every update.
 */
#include "engine/actions/interval/TintTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    // The float difference may be negative: from 200 to 100 at t 0.25 gives 175.
    float v = from + (static_cast<float>(to) - from) * t;
    // Rounds to the nearest step, and the clamp keeps a t outside 0..1 from wrapping the byte: 200
    // to 250 at t 1.2 is 260, stored as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased(new TintTo(), [&](TintTo* a) { return a->initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_to = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B(mix(m_from.r, m_to.r, t), mix(m_from.g, m_to.g, t), mix(m_from.b, m_to.b, t)));
}

TintTo* TintTo::clone() const { return TintTo::create(getDuration(), m_to); }

} // namespace engine

/*
 * Remembers the node's colour at the start and, on each update, sets that colour plus a share of
 * the signed amounts, channel by channel.
 */
#include "engine/actions/interval/TintBy.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t add(std::uint8_t from, short delta, float t) {
    float v = from + delta * t;
    // Clamped before the cast, which would otherwise wrap: 200 plus 100 is 300 and becomes 255,
    // not 44.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    return createAutoreleased(new TintBy(), [&](TintBy* a) {
        return a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    });
}

bool TintBy::initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    // Starts from the remembered colour instead of the current one, so clamping and rounding in
    // one frame do not carry into the next. A colour set by others meanwhile is overwritten.
    m_target->setColor(Color3B(add(m_from.r, m_deltaR, t), add(m_from.g, m_deltaG, t), add(m_from.b, m_deltaB, t)));
}

TintBy* TintBy::clone() const { return TintBy::create(getDuration(), m_deltaR, m_deltaG, m_deltaB); }

TintBy* TintBy::reverse() const {
    return TintBy::create(getDuration(), static_cast<short>(-m_deltaR), static_cast<short>(-m_deltaG),
                          static_cast<short>(-m_deltaB));
}

} // namespace engine

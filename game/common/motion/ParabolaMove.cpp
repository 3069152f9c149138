/*
 * Moves a thrown node along a parabola while spinning it. The velocity is brought into range once,
 * at init, and each update computes the position afresh from the start position and the progress.
 * MoveBy is given a zero offset and serves for the timing and the start position only.
 */
#include "game/common/motion/ParabolaMove.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A component below this counts as no movement on that axis.
constexpr float s_still = 0.1f;
constexpr float s_low = 500.0f;
constexpr float s_high = 1000.0f;

// The added 1.0 keeps the result below 1.
double uniform() { return std::rand() / (static_cast<double>(RAND_MAX) + 1.0); }

float randomComponent() {
    const bool positive = uniform() > 0.5;
    const float magnitude = 300.0f + 500.0f * static_cast<float>(uniform());
    return positive ? magnitude : -magnitude;
}

// One axis alone: its magnitude into 500 .. 1000 (ends excluded from keeping), sign kept.
float clampAlone(float v) {
    const float m = std::fabs(v);
    const float kept = m > s_low && m < s_high ? m : (m >= s_high ? s_high : s_low);
    return std::copysign(kept, v);
}

} // namespace

ParabolaMove* ParabolaMove::create(float duration, const engine::Vec2& velocity) {
    return engine::createAutoreleased(new ParabolaMove(), [&](ParabolaMove* a) { return a->init(duration, velocity); });
}

bool ParabolaMove::init(float duration, const engine::Vec2& velocity) {
    if (!MoveBy::initWithDuration(duration, engine::Vec2::ZERO)) return false;
    m_velocity = adjustVelocity(velocity);
    return true;
}

engine::Vec2 ParabolaMove::adjustVelocity(const engine::Vec2& velocity) {
    const float ax = std::fabs(velocity.x);
    const float ay = std::fabs(velocity.y);
    if (ax < s_still && ay < s_still) {
        const float x = randomComponent();
        return {x, randomComponent()};
    }
    if (ax < s_still) return {0, clampAlone(velocity.y)};
    if (ay < s_still) return {clampAlone(velocity.x), 0};
    const float larger = std::max(ax, ay);
    // One factor for both axes keeps the direction: (2000, 500) becomes (1000, 250), and below the
    // range (100, 250) becomes (200, 500).
    if (larger > s_high) return velocity * (s_high / larger);
    if (larger < s_low) return velocity * (s_low / larger);
    return velocity;
}

void ParabolaMove::update(float t) {
    if (!m_target) return;
    // Since t is progress and not seconds, the duration changes the speed but not the path: a
    // vertical velocity of 500 ends 500 - 245 = 255 above the start.
    const double y = m_startPosition.y + static_cast<double>(m_velocity.y) * t - 245.0 * static_cast<double>(t) * t;
    m_target->setPosition(m_startPosition.x + m_velocity.x * t, static_cast<float>(y));
    m_target->setRotation(m_target->getRotation() + 15.0f);
}

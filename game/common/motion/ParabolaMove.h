#pragma once

#include "engine/actions/interval/MoveBy.h"
#include "engine/base/Vec2.h"

// A throw: places the target on a parabola from where it started, x0 + vx·t and y0 + vy·t - 245·t² for the
// progress t, and spins it 15 degrees on every update. The velocity is brought into range on init:
// a zero velocity gets a random one of 300 to 800 per axis, a single axis is clamped to 500 to 1000, and
// a pair is scaled so that its larger magnitude lies within 500 to 1000. Signs are kept.
class ParabolaMove : public engine::MoveBy {
public:
    static ParabolaMove* create(float duration, const engine::Vec2& velocity);
    // False when the duration cannot be set.
    bool init(float duration, const engine::Vec2& velocity);

    const engine::Vec2& getVelocity() const { return m_velocity; }
    // The velocity rules above (random draws from the C library's generator).
    static engine::Vec2 adjustVelocity(const engine::Vec2& velocity);

    void update(float t) override;

protected:
    ParabolaMove() = default;

    engine::Vec2 m_velocity;
};

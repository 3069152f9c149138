#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a delta in a number of parabolic hops of the given height. Stacks like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;

    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 0;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine

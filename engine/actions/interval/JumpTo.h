#pragma once

#include "engine/actions/interval/JumpBy.h"

namespace engine {

// Hops to a position; the delta is taken at the start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

protected:
    JumpTo() = default;

    Vec2 m_endPosition;
};

} // namespace engine

#pragma once

#include "engine/actions/interval/MoveBy.h"

namespace engine {

// Moves the target to a position; the delta is taken at the start. Stacks like MoveBy.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

protected:
    MoveTo() = default;

    Vec2 m_endPosition;
};

} // namespace engine

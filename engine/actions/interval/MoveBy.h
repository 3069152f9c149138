#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a delta. Moves stack: when something else moves the target during the action
// (another move, a drag), that offset is kept and the delta is added on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    const Vec2& getDelta() const { return m_delta; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

    Vec2 m_delta;
    // Where the target was at the start, shifted by what others moved it since.
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/interval/BezierConfig.h"

namespace engine {

// Moves the target along a cubic Bézier curve whose points are relative to the start. Stacks like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;

    BezierConfig m_config;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine

#pragma once

#include "engine/actions/interval/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bézier curve given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

protected:
    BezierTo() = default;

    BezierConfig m_toConfig;
};

} // namespace engine

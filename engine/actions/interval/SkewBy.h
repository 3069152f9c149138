#pragma once

#include "engine/actions/interval/SkewTo.h"

namespace engine {

// Adds skew angles in degrees to the target's skew.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

protected:
    SkewBy() = default;
};

} // namespace engine

#pragma once

#include "engine/actions/interval/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by a factor, uniform or per axis.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
};

} // namespace engine

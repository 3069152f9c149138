#pragma once

#include "engine/actions/interval/FadeTo.h"

namespace engine {

// Fades the target's opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for its duration. Subclasses may set a new duration in startWithTarget before calling it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

} // namespace engine

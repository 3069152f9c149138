#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action without duration: its effect runs in update, on its first step (or when a composite reaches
// it), and it is then done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;
};

} // namespace engine

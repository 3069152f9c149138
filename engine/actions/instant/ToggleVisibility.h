#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Shows the target when hidden and hides it when shown.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }

protected:
    ToggleVisibility() = default;
};

} // namespace engine

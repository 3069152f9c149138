#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// An instant action that does nothing; fills the empty half of a one-action sequence or spawn.
class NoOpAction final : public ActionInstant {
public:
    static NoOpAction* create();

    NoOpAction* clone() const override { return create(); }
    NoOpAction* reverse() const override { return create(); }

private:
    NoOpAction() = default;
};

} // namespace engine

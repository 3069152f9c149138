/*
 * Declares an instant action without state, whose reverse is typed ActionInstant because it is a
 * Hide, not a Show.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

} // namespace engine

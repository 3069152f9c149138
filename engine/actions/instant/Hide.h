/*
 * Declares an instant action without state, whose reverse is typed ActionInstant because it is a
 * Show, not a Hide.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

} // namespace engine

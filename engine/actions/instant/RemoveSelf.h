#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, with or without clean-up (without, the node keeps its actions
// and callbacks and may be added elsewhere).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override { return create(m_cleanup); }
    RemoveSelf* reverse() const override { return create(m_cleanup); }

protected:
    RemoveSelf() = default;

    bool m_cleanup = true;
};

} // namespace engine

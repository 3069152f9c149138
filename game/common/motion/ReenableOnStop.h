#pragma once

#include "engine/actions/ease/ActionEase.h"

// Runs an action that turns its target's touches off for a while and on again at its end; when the action
// is stopped before its end, the touches are turned on again at once (recursively when asked).
class ReenableOnStop : public engine::ActionEase {
public:
    static ReenableOnStop* create(engine::ActionInterval* action, bool recursive);

    void onInterrupted() override;

protected:
    ReenableOnStop() = default;

    float ease(float t) const override { return t; }

    bool m_recursive = true;
};

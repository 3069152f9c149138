#pragma once

#include "engine/actions/ActionInstant.h"

// KXBase::setEnabled on the node that runs it; nothing for a node without KXBase.
class KXActionSetEnabled : public engine::ActionInstant {
public:
    static KXActionSetEnabled* create(bool enabled, bool recursive);
    bool initWithEnabled(bool enabled, bool recursive);

    void update(float t) override;
    bool isEnabled() const { return m_enabled; }
    bool isRecursive() const { return m_recursive; }

protected:
    KXActionSetEnabled() = default;

    bool m_enabled = true;
    bool m_recursive = false;
};

#pragma once

#include "engine/actions/ActionInstant.h"

// KXBase::setUserTag on the node that runs it; nothing for a node without KXBase.
class KXActionSetUserTag : public engine::ActionInstant {
public:
    static KXActionSetUserTag* create(float tag);
    bool initWithUserTag(float tag);

    void update(float t) override;
    float getUserTag() const { return m_userTag; }

protected:
    KXActionSetUserTag() = default;

    float m_userTag = -1.0f;
};

#pragma once

#include "engine/actions/ActionInstant.h"

// Sets the local z-order of the node that runs it.
class KXActionSetZOrder : public engine::ActionInstant {
public:
    static KXActionSetZOrder* create(int z);
    bool initWithZOrder(int z);

    void update(float t) override;
    int getZOrder() const { return m_zOrder; }

protected:
    KXActionSetZOrder() = default;

    int m_zOrder = 0;
};

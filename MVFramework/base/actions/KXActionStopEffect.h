#pragma once

#include "engine/actions/ActionInstant.h"

// Stops the sound effect with the play id given at creation (KXUtils::stopEffect).
class KXActionStopEffect : public engine::ActionInstant {
public:
    static KXActionStopEffect* create(unsigned playId);
    bool initWithPlayId(unsigned playId);

    void update(float t) override;
    unsigned getPlayId() const { return m_playId; }

protected:
    KXActionStopEffect() = default;

    unsigned m_playId = 0;
};

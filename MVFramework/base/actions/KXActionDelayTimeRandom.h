#pragma once

#include "engine/actions/interval/DelayTime.h"

// A wait of a random length: min plus a whole number of 0.1 ms steps below max - min, drawn at creation
// and again at every start. max equal to min waits min; max below min waits in [min, 2 min - max).
class KXActionDelayTimeRandom : public engine::DelayTime {
public:
    static KXActionDelayTimeRandom* create(float min, float max);
    bool initWithRange(float min, float max);

    void startWithTarget(engine::Node* target) override;
    float getMin() const { return m_min; }
    float getMax() const { return m_max; }
    // A duration drawn from the range.
    static float drawDuration(float min, float max);

protected:
    KXActionDelayTimeRandom() = default;

    float m_min = 0.0f;
    float m_max = 0.0f;
};

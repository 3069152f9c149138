/*
 * Declares the skew action whose fields and update() SkewBy reuses.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Skews the target to skew angles in degrees.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool initWithDuration(float duration, float skewX, float skewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;
    // Returns null because the angles to go back to are only read at the start.
    SkewTo* reverse() const override { return nullptr; }

protected:
    SkewTo() = default;

    // Target angles here, amounts to add in SkewBy; only the deltas drive update().
    float m_endX = 0.0f;
    float m_endY = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
};

} // namespace engine

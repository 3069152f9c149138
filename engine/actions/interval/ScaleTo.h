/*
 * Declares the scaling action whose start, delta and update() ScaleBy builds on.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to a scale, uniform or per axis.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // Callers must expect null here; the scale to return to is not known before the start.
    ScaleTo* reverse() const override { return nullptr; }

protected:
    ScaleTo() = default;

    // A target scale here, but a factor in ScaleBy, so update() must not read it.
    float m_endScaleX = 1.0f;
    float m_endScaleY = 1.0f;
    float m_startScaleX = 1.0f;
    float m_startScaleY = 1.0f;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
};

} // namespace engine

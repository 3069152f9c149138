#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Rotates the target by an angle in degrees (both rotation skews, or each on its own).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

    float m_angleX = 0.0f;
    float m_angleY = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Rotates the target to an angle in degrees (both rotation skews, or each on its own), the shortest way
// round: the start is taken modulo 360 and the turn lies within [-180, 180]. The last step sets the
// requested angle itself.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

protected:
    RotateTo() = default;

    float m_endX = 0.0f;
    float m_endY = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_turnX = 0.0f;
    float m_turnY = 0.0f;
};

} // namespace engine

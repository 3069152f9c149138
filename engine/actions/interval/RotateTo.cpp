/*
 * Works out a start and a signed turn per axis when the action starts, then interpolates between
 * them until the final step.
 */
#include "engine/actions/interval/RotateTo.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {
// The normalised start and the shortest turn from it to end.
void shortestTurn(float current, float end, float& start, float& turn) {
    start = std::fmod(current, 360.0f);
    // For 350 to 10 the difference is -340, which is below -180 and becomes a turn of 20. The fmod
    // brings ends several turns away within 360 first, so that one correction is enough.
    turn = std::fmod(end - start, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
}
} // namespace

RotateTo* RotateTo::create(float duration, float angle) { return create(duration, angle, angle); }

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return createAutoreleased(new RotateTo(),
                              [&](RotateTo* a) { return a->initWithDuration(duration, angleX, angleY); });
}

bool RotateTo::initWithDuration(float duration, float angleX, float angleY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_endX = angleX;
    m_endY = angleY;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shortestTurn(target->getRotationSkewX(), m_endX, m_startX, m_turnX);
    shortestTurn(target->getRotationSkewY(), m_endY, m_startY, m_turnY);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // Start plus turn may differ from the requested angle by whole turns: 350 plus 20 is 370 where
    // 10 was asked for. Setting the end values leaves the node with the exact number given.
    if (t == 1.0f) {
        m_target->setRotationSkewX(m_endX);
        m_target->setRotationSkewY(m_endY);
        return;
    }
    m_target->setRotationSkewX(m_startX + m_turnX * t);
    m_target->setRotationSkewY(m_startY + m_turnY * t);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(getDuration(), m_endX, m_endY); }

} // namespace engine

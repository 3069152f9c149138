#pragma once

#include "MVFramework/sprite/KXSprite.h"
#include "game/common/hints/MVAniTypeArrow.h"

namespace engine {
class FiniteTimeAction;
} // namespace engine

struct UnionData;

// A hint arrow: hidden until it plays one of the MVAniTypeArrow animations, once or again and again with
// a pause, optionally after a delay. Every animation starts from the rest pose (the saved properties of
// its KXBase) and stopping returns there.
class TipArrowSprite : public KXSprite {
public:
    static constexpr const char* DEFAULT_PICTURE = "game/general/arrowSmall.png";
    static constexpr const char* POKE_SOUND = "Common:027";

    // picture null: the default arrow. Hidden and transparent, placed, and saved as the rest pose.
    static TipArrowSprite* create(const char* picture, const engine::Vec2& position, float rotation, float scale);
    // Takes the place of sprite (its picture, properties and z-order) and removes it from its parent; the
    // caller adds the arrow.
    static TipArrowSprite* create(KXSprite* sprite);

    virtual float getmoveDistance() const { return m_moveDistance; }
    virtual void setmoveDistance(float distance) { m_moveDistance = distance; }

    // Back to the rest pose first, so animations never add up; an unknown type plays nothing.
    void playTipAni(MVAniTypeArrow type, bool repeatForever, float delay, float pause, float turnTime);
    void playTipAniNotRapeat(MVAniTypeArrow type) { playTipAni(type, false, 0, 3, 1.0f); }
    void playTipAniDelay(MVAniTypeArrow type, float delay) { playTipAni(type, true, delay, 3, 1.0f); }
    // Repeat forever: a bool value, else true; delay: a float value, else 0; pause: a float value, else 3.
    // A value of another kind counts as absent.
    void playTipAniDefault(MVAniTypeArrow type, const UnionData* repeatForever = nullptr, const UnionData* delay = nullptr,
                           const UnionData* pause = nullptr);
    // Stops every action and returns to the rest pose, hidden and transparent.
    void stopTipAni();

    // Set the value and keep it as the rest pose.
    void updatePosition(const engine::Vec2& position);
    void updateRotation(float rotation);
    void updateScale(float scale);
    // Stores -|distance|.
    TipArrowSprite* resetMoveDistance(float distance);
    void correctArrowRotation(float degrees) { m_rotationCorrection = degrees; }
    float getRotationCorrection() const { return m_rotationCorrection; }

    void onEnter() override;

protected:
    TipArrowSprite() = default;
    engine::FiniteTimeAction* buildAnimation(MVAniTypeArrow type, float turnTime);

    float m_rotationCorrection = 0;
    float m_moveDistance = -50;
};

#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation3D;

// Plays a time range of an animation on a Sprite3D: each step poses the sprite's meshes at
// from + progress × duration. Other targets are left alone.
class Animate3D : public ActionInterval {
public:
    // The whole animation.
    static Animate3D* create(Animation3D* animation);
    // The range is kept inside the animation; null for a null animation.
    static Animate3D* create(Animation3D* animation, float from, float duration);

    void update(float t) override;
    Animate3D* clone() const override;
    Animate3D* reverse() const override { return nullptr; }
    ~Animate3D() override;

    Animation3D* getAnimation() const { return m_animation; }
    float getFrom() const { return m_from; }

protected:
    Animate3D() = default;
    bool init(Animation3D* animation, float from, float duration);

    Animation3D* m_animation = nullptr;
    float m_from = 0;
};

} // namespace engine

/*
 * Turns an action's progress into mesh poses. The range is clamped once in init; update then maps
 * progress to a time, samples the animation by mesh name and poses the meshes it has keys for. The
 * action holds a reference to the animation from a successful init until its destructor.
 */
#include "engine/3d/Animate3D.h"

#include "engine/3d/Animation3D.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/Sprite3D.h"
#include "engine/actions/ActionCreate.h"

#include <algorithm>

namespace engine {

Animate3D* Animate3D::create(Animation3D* animation) {
    return animation ? create(animation, 0, animation->getDuration()) : nullptr;
}

Animate3D* Animate3D::create(Animation3D* animation, float from, float duration) {
    return createAutoreleased(new Animate3D(), [&](Animate3D* a) { return a->init(animation, from, duration); });
}

bool Animate3D::init(Animation3D* animation, float from, float duration) {
    if (!animation) return false;
    const float total = animation->getDuration();
    from = std::clamp(from, 0.0f, total);
    // In a 2 second animation, from 1.5 with duration 1 is cut to a duration of 0.5.
    duration = std::clamp(duration, 0.0f, total - from);
    if (!ActionInterval::initWithDuration(duration)) return false;
    // Retained only after the last check that can fail, so the destructor releases just what was
    // taken.
    animation->retain();
    m_animation = animation;
    m_from = from;
    return true;
}

Animate3D::~Animate3D() {
    if (m_animation) m_animation->release();
}

void Animate3D::update(float t) {
    auto* sprite = dynamic_cast<Sprite3D*>(m_target);
    if (!sprite) return;
    const float time = m_from + t * getDuration();
    ModelData::Pose pose;
    for (Mesh* mesh : sprite->getMeshes())
        if (m_animation->sample(mesh->getName(), time, pose)) mesh->setPose(pose);
}

Animate3D* Animate3D::clone() const { return create(m_animation, m_from, getDuration()); }

} // namespace engine

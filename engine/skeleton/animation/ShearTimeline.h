#pragma once

#include "engine/skeleton/animation/TranslateTimeline.h"

namespace engine::skeleton {

// Bone shear keys in degrees, added to the setup shear. Frames: time, x, y.
class ShearTimeline : public TranslateTimeline {
public:
    ShearTimeline(int frameCount, int boneIndex) : TranslateTimeline(Type_e::SHEAR, frameCount, boneIndex) {}

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;
};

} // namespace engine::skeleton

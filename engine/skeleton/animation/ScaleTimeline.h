#pragma once

#include "engine/skeleton/animation/TranslateTimeline.h"

namespace engine::skeleton {

// Bone scale keys, multiplying the setup scale. Frames: time, x, y.
class ScaleTimeline : public TranslateTimeline {
public:
    ScaleTimeline(int frameCount, int boneIndex) : TranslateTimeline(Type_e::SCALE, frameCount, boneIndex) {}

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;
};

} // namespace engine::skeleton

#pragma once

#include "engine/skeleton/animation/CurveTimeline.h"

namespace engine::skeleton {

// Bone rotation keys in degrees, relative to the setup rotation. Frames: time, angle.
class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(int frameCount, int boneIndex) : CurveTimeline(Type_e::ROTATE, frameCount, 2), m_boneIndex(boneIndex) {}

    int getBoneIndex() const { return m_boneIndex; }
    void setFrame(int frame, float time, float degrees);

    std::uint64_t getPropertyId() const override { return makeId(m_type, static_cast<std::uint64_t>(m_boneIndex)); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    int m_boneIndex;
};

} // namespace engine::skeleton

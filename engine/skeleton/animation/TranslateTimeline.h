#pragma once

#include "engine/skeleton/animation/CurveTimeline.h"

namespace engine::skeleton {

// Bone translation keys, added to the setup position. Frames: time, x, y.
class TranslateTimeline : public CurveTimeline {
public:
    TranslateTimeline(int frameCount, int boneIndex) : TranslateTimeline(Type_e::TRANSLATE, frameCount, boneIndex) {}

    int getBoneIndex() const { return m_boneIndex; }
    void setFrame(int frame, float time, float x, float y);

    std::uint64_t getPropertyId() const override { return makeId(m_type, static_cast<std::uint64_t>(m_boneIndex)); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

protected:
    TranslateTimeline(Type_e type, int frameCount, int boneIndex)
        : CurveTimeline(type, frameCount, 3), m_boneIndex(boneIndex) {}

    // The keyed pair at `time`; false before the first key.
    bool sample(float time, float& x, float& y) const;
    // Blends the keyed pair, an offset from the setup pair, into x and y.
    void blendOffset(float time, float alpha, Blend_e blend, float setupX, float setupY, float& x, float& y) const;

    int m_boneIndex;
};

} // namespace engine::skeleton

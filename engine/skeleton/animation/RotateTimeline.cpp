/*
 * Turns a bone by keyed angles that are offsets from its setup rotation. setFrame fills the time
 * and angle pairs; apply locates the frame for the given time, interpolates towards the next key
 * and blends the result into bone.rotation. Differences between angles pass through wrapDegrees
 * before they are scaled, while ADD takes the keyed angle as it is.
 */
#include "engine/skeleton/animation/RotateTimeline.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonMath.h"

namespace engine::skeleton {

void RotateTimeline::setFrame(int frame, float time, float degrees) {
    auto i = static_cast<std::size_t>(frame * m_stride);
    m_frames[i] = time;
    m_frames[i + 1] = degrees;
}

void RotateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                           Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    const float setup = bone.getData().rotation;
    if (m_frames.empty() || time < getFrameTime(0)) {
        if (blend == Blend_e::SETUP) bone.rotation = setup;
        else if (blend == Blend_e::FIRST) bone.rotation += wrapDegrees(setup - bone.rotation) * alpha;
        return;
    }
    int frame;
    float percent;
    locate(time, frame, percent);
    float r = value(frame, 1);
    // The last frame has no successor, so its angle is held; reading frame + 1 there would run
    // past m_frames.
    if (percent != 0.0f && frame + 1 < getFrameCount()) r += wrapDegrees(value(frame + 1, 1) - r) * percent;
    // With setup 30, pose 50, key 10 and alpha 0.5, SETUP gives 35, REPLACE 45 and ADD 55.
    switch (blend) {
    case Blend_e::SETUP: bone.rotation = setup + wrapDegrees(r) * alpha; break;
    case Blend_e::FIRST:
    case Blend_e::REPLACE: bone.rotation += wrapDegrees(setup + r - bone.rotation) * alpha; break;
    case Blend_e::ADD: bone.rotation += r * alpha; break;
    }
}

} // namespace engine::skeleton

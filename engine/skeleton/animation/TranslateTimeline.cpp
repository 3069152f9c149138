/*
 * Stores keyed x and y pairs and blends them into a bone's position. apply passes the setup pair
 * and the bone's own fields to blendOffset, which calls sample for the keyed pair and then mixes
 * by blend mode. Both helpers know nothing of the bone, so timelines for other paired properties
 * can use them too.
 */
#include "engine/skeleton/animation/TranslateTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void TranslateTimeline::setFrame(int frame, float time, float x, float y) {
    auto i = static_cast<std::size_t>(frame * m_stride);
    m_frames[i] = time;
    m_frames[i + 1] = x;
    m_frames[i + 2] = y;
}

bool TranslateTimeline::sample(float time, float& x, float& y) const {
    // The empty test must come first, since getFrameTime(0) reads the first element. On false, x
    // and y are left unset.
    if (m_frames.empty() || time < getFrameTime(0)) return false;
    int frame;
    float percent;
    locate(time, frame, percent);
    x = interpolate(frame, percent, 1);
    y = interpolate(frame, percent, 2);
    return true;
}

void TranslateTimeline::blendOffset(float time, float alpha, Blend_e blend, float setupX, float setupY, float& x,
                                    float& y) const {
    float kx, ky;
    // Before the first key SETUP resets fully, ignoring alpha, FIRST moves towards setup by alpha,
    // and REPLACE and ADD keep the pose.
    if (!sample(time, kx, ky)) {
        if (blend == Blend_e::SETUP) {
            x = setupX;
            y = setupY;
        } else if (blend == Blend_e::FIRST) {
            x += (setupX - x) * alpha;
            y += (setupY - y) * alpha;
        }
        return;
    }
    // With x 10, setup 4, key 2 and alpha 0.5, SETUP gives 5, REPLACE goes halfway from 10 to 6
    // and gives 8, and ADD gives 11.
    switch (blend) {
    case Blend_e::SETUP:
        x = setupX + kx * alpha;
        y = setupY + ky * alpha;
        break;
    case Blend_e::FIRST:
    case Blend_e::REPLACE:
        x += (setupX + kx - x) * alpha;
        y += (setupY + ky - y) * alpha;
        break;
    case Blend_e::ADD:
        x += kx * alpha;
        y += ky * alpha;
        break;
    }
}

void TranslateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                              Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    blendOffset(time, alpha, blend, bone.getData().x, bone.getData().y, bone.x, bone.y);
}

} // namespace engine::skeleton

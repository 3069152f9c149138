/*
 * Blends keyed scale factors into a bone, using the inherited sample for the keyed pair but its
 * own mixing, because scale keys multiply the setup value instead of adding to it.
 */
#include "engine/skeleton/animation/ScaleTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void ScaleTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                          Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    const BoneData& data = bone.getData();
    float x, y;
    // Before the first key SETUP restores the setup scale whatever alpha is, FIRST eases towards
    // it, and REPLACE and ADD leave the bone alone.
    if (!sample(time, x, y)) {
        if (blend == Blend_e::SETUP) {
            bone.scaleX = data.scaleX;
            bone.scaleY = data.scaleY;
        } else if (blend == Blend_e::FIRST) {
            bone.scaleX += (data.scaleX - bone.scaleX) * alpha;
            bone.scaleY += (data.scaleY - bone.scaleY) * alpha;
        }
        return;
    }
    x *= data.scaleX;
    y *= data.scaleY;
    switch (blend) {
    case Blend_e::SETUP:
        bone.scaleX = data.scaleX + (x - data.scaleX) * alpha;
        bone.scaleY = data.scaleY + (y - data.scaleY) * alpha;
        break;
    case Blend_e::FIRST:
    case Blend_e::REPLACE:
        bone.scaleX += (x - bone.scaleX) * alpha;
        bone.scaleY += (y - bone.scaleY) * alpha;
        break;
    case Blend_e::ADD:
        // Only the change from setup is added, so a key of 1 has no effect: setup 2, key 1.5 and
        // alpha 0.5 add (3 - 2) * 0.5 = 0.5.
        bone.scaleX += (x - data.scaleX) * alpha;
        bone.scaleY += (y - data.scaleY) * alpha;
        break;
    }
}

} // namespace engine::skeleton

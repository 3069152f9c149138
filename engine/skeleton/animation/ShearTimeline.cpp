#include "engine/skeleton/animation/ShearTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void ShearTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                          Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    const BoneData& data = bone.getData();
    float x, y;
    if (!sample(time, x, y)) {
        if (blend == Blend_e::SETUP) {
            bone.shearX = data.shearX;
            bone.shearY = data.shearY;
        } else if (blend == Blend_e::FIRST) {
            bone.shearX += (data.shearX - bone.shearX) * alpha;
            bone.shearY += (data.shearY - bone.shearY) * alpha;
        }
        return;
    }
    switch (blend) {
    case Blend_e::SETUP:
        bone.shearX = data.shearX + x * alpha;
        bone.shearY = data.shearY + y * alpha;
        break;
    case Blend_e::FIRST:
    case Blend_e::REPLACE:
        bone.shearX += (data.shearX + x - bone.shearX) * alpha;
        bone.shearY += (data.shearY + y - bone.shearY) * alpha;
        break;
    case Blend_e::ADD:
        bone.shearX += x * alpha;
        bone.shearY += y * alpha;
        break;
    }
}

} // namespace engine::skeleton

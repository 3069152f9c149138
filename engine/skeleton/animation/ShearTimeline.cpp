/*
 * Applies shear keys by handing the bone's setup shear and its current shear to the inherited
 * blendOffset, which samples the keys and updates both fields in place.
 */
#include "engine/skeleton/animation/ShearTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void ShearTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                          Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    blendOffset(time, alpha, blend, bone.getData().shearX, bone.getData().shearY, bone.shearX, bone.shearY);
}

} // namespace engine::skeleton

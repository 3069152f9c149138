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
    if (m_frames.empty() || time < getFrameTime(0)) return false;
    int frame;
    float percent;
    locate(time, frame, percent);
    x = interpolate(frame, percent, 1);
    y = interpolate(frame, percent, 2);
    return true;
}

void TranslateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                              Blend_e blend, Direction_e) const {
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(m_boneIndex)];
    const BoneData& data = bone.getData();
    float x, y;
    if (!sample(time, x, y)) {
        if (blend == Blend_e::SETUP) {
            bone.x = data.x;
            bone.y = data.y;
        } else if (blend == Blend_e::FIRST) {
            bone.x += (data.x - bone.x) * alpha;
            bone.y += (data.y - bone.y) * alpha;
        }
        return;
    }
    switch (blend) {
    case Blend_e::SETUP:
        bone.x = data.x + x * alpha;
        bone.y = data.y + y * alpha;
        break;
    case Blend_e::FIRST:
    case Blend_e::REPLACE:
        bone.x += (data.x + x - bone.x) * alpha;
        bone.y += (data.y + y - bone.y) * alpha;
        break;
    case Blend_e::ADD:
        bone.x += x * alpha;
        bone.y += y * alpha;
        break;
    }
}

} // namespace engine::skeleton

/*
 * Stores mix durations under an ordered pair of animation pointers, and holds a reference to the
 * skeleton data from construction to destruction.
 */
#include "engine/skeleton/animation/AnimationStateData.h"

#include "engine/skeleton/data/SkeletonData.h"

namespace engine::skeleton {

AnimationStateData::AnimationStateData(SkeletonData* data) : m_data(data) { safeRetain(m_data); }

AnimationStateData::~AnimationStateData() { safeRelease(m_data); }

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float seconds) {
    if (!m_data) return false;
    const Animation* a = m_data->findAnimation(from);
    const Animation* b = m_data->findAnimation(to);
    if (!a || !b) return false;
    setMix(a, b, seconds);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
    m_mixes[{from, to}] = seconds;
}

// Direction matters: a mix set from A to B does not answer a lookup from B to A. The default is
// read at lookup, so changing it later affects all pairs not set.
float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

} // namespace engine::skeleton

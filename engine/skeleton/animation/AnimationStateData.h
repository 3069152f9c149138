#pragma once

#include <map>
#include <string>
#include <utility>

namespace engine::skeleton {

class Animation;
class SkeletonData;

// Mix durations between pairs of animations, with a default for pairs not set.
class AnimationStateData {
public:
    explicit AnimationStateData(SkeletonData* data);
    ~AnimationStateData();
    AnimationStateData(const AnimationStateData&) = delete;
    AnimationStateData& operator=(const AnimationStateData&) = delete;

    SkeletonData* getSkeletonData() const { return m_data; }
    float getDefaultMix() const { return m_defaultMix; }
    void setDefaultMix(float seconds) { m_defaultMix = seconds; }
    // False when either animation does not exist.
    bool setMix(const std::string& from, const std::string& to, float seconds);
    void setMix(const Animation* from, const Animation* to, float seconds);
    float getMix(const Animation* from, const Animation* to) const;

private:
    SkeletonData* m_data;
    float m_defaultMix = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
};

} // namespace engine::skeleton

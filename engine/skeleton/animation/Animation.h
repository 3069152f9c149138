#pragma once

#include "engine/skeleton/animation/Timeline.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine::skeleton {

// A named set of timelines.
class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return m_timelines; }
    bool hasTimeline(std::uint64_t propertyId) const { return m_ids.count(propertyId) != 0; }

    // Poses the skeleton at `time` (wrapped into the duration when looping); event keys in
    // (lastTime, time] are appended to `events` when it is given.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events,
               float alpha = 1.0f, Timeline::Blend_e blend = Timeline::Blend_e::REPLACE,
               Timeline::Direction_e direction = Timeline::Direction_e::IN) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::unordered_set<std::uint64_t> m_ids;
    float m_duration;
};

} // namespace engine::skeleton

/*
 * Owns a set of timelines and poses a skeleton by applying them in order with one shared time
 * window.
 */
#include "engine/skeleton/animation/Animation.h"

#include <cmath>

namespace engine::skeleton {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_duration(duration) {
    for (const auto& t : m_timelines) m_ids.insert(t->getPropertyId());
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events,
                      float alpha, Timeline::Blend_e blend, Timeline::Direction_e direction) const {
    if (loop && m_duration > 0) {
        time = std::fmod(time, m_duration);
        // A negative lastTime is passed on as it is. With a duration of 2, a step from 1.8 to 2.3
        // reaches the timelines as 1.8 to 0.3.
        if (lastTime > 0) lastTime = std::fmod(lastTime, m_duration);
    }
    for (const auto& t : m_timelines) t->apply(skeleton, lastTime, time, events, alpha, blend, direction);
}

} // namespace engine::skeleton

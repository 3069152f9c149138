/*
 * Appends the events passed since the last apply to the caller's list; skeleton, alpha, blend and
 * direction play no part. The timeline owns its events and hands out raw pointers, which stay
 * valid only while it keeps them.
 */
#include "engine/skeleton/animation/EventTimeline.h"

#include <limits>

namespace engine::skeleton {

EventTimeline::EventTimeline(int frameCount)
    : Timeline(Type_e::EVENT, frameCount, 1), m_events(static_cast<std::size_t>(frameCount)) {}

void EventTimeline::setFrame(int frame, std::unique_ptr<Event> event) {
    // The time must be read before the move below leaves the pointer null.
    m_frames[static_cast<std::size_t>(frame)] = event->getTime();
    m_events[static_cast<std::size_t>(frame)] = std::move(event);
}

void EventTimeline::collect(float after, float upTo, std::vector<const Event*>& out) const {
    int n = getFrameCount();
    for (int i = 0; i < n; ++i) {
        float t = getFrameTime(i);
        // Excluding the start keeps events from repeating: one at 0.5 is taken by the step 0.4 to
        // 0.5, not by 0.5 to 0.6.
        if (t > after && t <= upTo) out.push_back(m_events[static_cast<std::size_t>(i)].get());
    }
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<const Event*>* events, float,
                          Blend_e, Direction_e) const {
    if (!events || m_events.empty()) return;
    if (lastTime > time) {
        collect(lastTime, std::numeric_limits<float>::max(), *events);
        collect(-std::numeric_limits<float>::max(), time, *events);
        return;
    }
    // A first apply (lastTime < 0) includes keys at time 0.
    collect(lastTime < 0 ? -std::numeric_limits<float>::max() : lastTime, time, *events);
}

} // namespace engine::skeleton

#pragma once

#include "engine/skeleton/animation/Event.h"
#include "engine/skeleton/animation/Timeline.h"

#include <memory>
#include <vector>

namespace engine::skeleton {

// Event keys. Frames: time; each frame has its event.
class EventTimeline : public Timeline {
public:
    explicit EventTimeline(int frameCount);

    void setFrame(int frame, std::unique_ptr<Event> event);
    const Event& getEvent(int frame) const { return *m_events[static_cast<std::size_t>(frame)]; }

    std::uint64_t getPropertyId() const override { return makeId(m_type, 0); }
    // Appends the events keyed in (lastTime, time]; when lastTime > time the animation looped, and
    // the events after lastTime and those up to time are appended, in that order.
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    void collect(float after, float upTo, std::vector<const Event*>& out) const;

    std::vector<std::unique_ptr<Event>> m_events;
};

} // namespace engine::skeleton

#pragma once

#include "engine/timeline/Frame.h"

#include <string>

namespace engine {

// A key frame that sends its event name to the action's frame-event callback when played over.
// A jump sends it only when it lands on the frame itself.
class EventFrame : public Frame {
public:
    static EventFrame* create();

    const std::string& getEvent() const { return m_event; }
    void setEvent(const std::string& value) { m_event = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    EventFrame* clone() const override;

protected:
    EventFrame() = default;

    std::string m_event;
};

} // namespace engine

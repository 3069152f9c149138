/*
 * Carries one phase code and the touches it applies to, both set at construction.
 */
#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

// Touches that began, moved, ended or were cancelled together.
class EventTouch : public Event {
public:
    enum class EventCode_e { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode_e code, std::vector<Touch*> touches)
        : Event(Type_e::TOUCH), m_code(code), m_touches(std::move(touches)) {}

    EventCode_e getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode_e m_code;
    // The pointers are not owned; for events from TouchInput, that class keeps each Touch alive
    // until the outermost dispatch returns.
    std::vector<Touch*> m_touches;
};

} // namespace engine

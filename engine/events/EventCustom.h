#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// The engine's own event names.
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";
inline constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";

// A named event with an untyped payload, which stays the sender's.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type_e::CUSTOM), m_name(std::move(name)), m_userData(userData) {}

    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    void* m_userData;
};

} // namespace engine

/*
 * Pairs an event name, kept as the base class's listener id, with the callback for it; the
 * dispatcher, as a friend, can reach the callback directly.
 */
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return getListenerId(); }
    // An empty std::function converts to false, so a listener made without a callback is
    // unavailable.
    bool checkAvailable() const override { return static_cast<bool>(m_callback); }

protected:
    EventListenerCustom(const std::string& eventName, Callback callback)
        : EventListener(Type_e::CUSTOM, eventName), m_callback(std::move(callback)) {}

private:
    friend class EventDispatcher;

    Callback m_callback;
};

} // namespace engine

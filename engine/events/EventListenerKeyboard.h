#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

// Hears keys. Every keyboard listener hears every key; nothing is swallowed.
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";
    using Callback = std::function<void(EventKeyboard::KeyCode_e, Event*)>;

    static EventListenerKeyboard* create();

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    Callback onKeyPressed;
    Callback onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type_e::KEYBOARD, LISTENER_ID) {}
};

} // namespace engine

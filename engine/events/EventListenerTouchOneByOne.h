#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// Hears touches one at a time. onTouchBegan answers whether the listener claims the touch; the moves,
// end and cancel of a claimed touch reach only the listeners that claimed it. A swallowing listener that
// claims a touch keeps it from every listener after it, the all-at-once ones included. Swallowing may
// change while the listener is registered.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    // Whether this listener holds the touch with that id.
    bool hasClaimed(int touchId) const;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    EventListenerTouchOneByOne() : EventListener(Type_e::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

private:
    friend class EventDispatcher;

    bool m_swallow = false;
    std::vector<int> m_claimed;
};

} // namespace engine

/*
 * Creates autoreleased one-by-one touch listeners and answers, by a linear search of the claimed
 * ids, whether one holds a touch.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(m_claimed.begin(), m_claimed.end(), touchId) != m_claimed.end();
}

} // namespace engine

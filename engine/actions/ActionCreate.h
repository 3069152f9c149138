#pragma once

namespace engine {

// The two-phase create of actions: runs init on a new object, then autoreleases it, or deletes it and
// returns null when init fails.
template <class T, class Init>
T* createAutoreleased(T* object, Init&& init) {
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine

/*
 * Keeps a flat list of shared observer records and posts by name in two steps: the matching
 * records are gathered into a local list, then called from there. Removal erases a record and also
 * clears its alive flag, which is how a running post learns of it.
 */
#include "engine/events/NotificationCenter.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::s_instance = nullptr;

NotificationCenter* NotificationCenter::getInstance() {
    if (!s_instance) s_instance = new NotificationCenter();
    return s_instance;
}

void NotificationCenter::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* object) {
    // The filter is part of the identity: a target may observe one name both with null and with an
    // object.
    for (const auto& o : m_observers)
        if (o->target == target && o->name == name && o->object == object) return false;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, object, std::move(callback)}));
    return true;
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(m_observers, [&](const auto& o) {
        if (o->target != target || o->name != name) return false;
        o->alive = false;
        return true;
    });
}

int NotificationCenter::removeAllObservers(const void* target) {
    auto before = m_observers.size();
    std::erase_if(m_observers, [&](const auto& o) {
        if (o->target != target) return false;
        o->alive = false;
        return true;
    });
    return static_cast<int>(before - m_observers.size());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Callbacks may change m_observers, which would break a loop over it. The shared pointers also
    // keep a record, and the callback running in it, from being destroyed when it removes itself.
    std::vector<std::shared_ptr<Observer>> hearing;
    for (const auto& o : m_observers)
        if (o->name == name && (!o->object || !object || o->object == object)) hearing.push_back(o);
    if (hearing.empty()) return;
    safeRetain(object);
    for (const auto& o : hearing)
        if (o->alive && o->callback) o->callback(object);
    safeRelease(object);
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

} // namespace engine

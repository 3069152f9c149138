#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class Node;

// Base of the listeners. A listener is added to the event dispatcher once, either with a fixed priority
// (lower first, never 0) or with the scene-graph priority of a node (front-most drawn first); the
// dispatcher retains it until it is removed. A listener tied to a node hears nothing while the node is
// paused or not running.
class EventListener : public Ref {
public:
    enum class Type_e { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type_e getType() const { return m_type; }
    // The event name of a custom listener; a fixed text for the other kinds.
    const std::string& getListenerId() const { return m_listenerId; }

    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // A scene-graph touch listener hears no new touch while its node or an ancestor is hidden, unless it
    // decides that itself.
    void setHearsHiddenNode(bool hears) { m_hearsHiddenNode = hears; }
    bool hearsHiddenNode() const { return m_hearsHiddenNode; }
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return m_fixedPriority; }
    // The node of a scene-graph listener, or null.
    Node* getAssociatedNode() const { return m_node; }

    // Whether the callbacks the dispatcher needs are set.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type_e type, std::string listenerId) : m_type(type), m_listenerId(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type_e m_type;
    std::string m_listenerId;
    bool m_enabled = true;
    bool m_hearsHiddenNode = false;
    bool m_paused = false;
    bool m_registered = false;
    int m_fixedPriority = 0;
    Node* m_node = nullptr;
    std::uint64_t m_arrival = 0;
    long m_drawRank = -1;
};

} // namespace engine

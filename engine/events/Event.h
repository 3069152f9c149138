#pragma once

namespace engine {

class Node;

// Something dispatched to listeners. A listener may stop the event; the listeners after it then do not
// hear it.
class Event {
public:
    enum class Type_e { TOUCH, KEYBOARD, CUSTOM };

    virtual ~Event() = default;

    Type_e getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called, or null for a fixed-priority one.
    Node* getCurrentTarget() const { return m_currentTarget; }

protected:
    explicit Event(Type_e type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type_e m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

} // namespace engine

#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Delivers touch, keyboard and custom events to listeners. Listeners tied to a node pause while the node
// is not running and go away when it is cleaned up.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // While disabled, nothing is dispatched (scene transitions use this).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    bool m_enabled = true;
};

} // namespace engine

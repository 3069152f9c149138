#pragma once

#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {
class Node;
class Scheduler;
} // namespace engine

// The registration and the hold of a follow binding (KXBase::followNode). The followed node is retained
// while bound, and the owner lets it go as soon as the binding is the only holder left (the node would
// have been destroyed), so a binding never reaches a freed node. Ends itself when destroyed.
class KXFollowBinding {
public:
    using Step = std::function<void(float)>;

    KXFollowBinding();
    KXFollowBinding(const KXFollowBinding&) = delete;
    KXFollowBinding& operator=(const KXFollowBinding&) = delete;
    ~KXFollowBinding();

    // Holds node in place of the one held before; when not registered yet, registers step as the
    // per-frame update of target (priority 0, not paused).
    void bind(engine::Node* node, void* target, engine::Scheduler* scheduler, Step step);
    // Unregisters and lets go of the node. Letting go may destroy the node and what only it holds, the
    // owner included: callers touch nothing after this.
    void unbind();

    engine::Node* getNode() const { return m_node; }
    bool isRegistered() const { return m_scheduler != nullptr; }
    // Whether the binding is the followed node's last holder.
    bool isNodeOrphaned() const;

private:
    engine::RefPtr<engine::Node> m_node;
    engine::RefPtr<engine::Scheduler> m_scheduler;
    void* m_target = nullptr;
};

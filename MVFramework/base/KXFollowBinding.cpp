/*
 * Keeps one per-frame update registered for a followed node, whose hold can be swapped without
 * registering again.
 */
#include "MVFramework/base/KXFollowBinding.h"

#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

#include <utility>

KXFollowBinding::KXFollowBinding() = default;

KXFollowBinding::~KXFollowBinding() { unbind(); }

void KXFollowBinding::bind(engine::Node* node, void* target, engine::Scheduler* scheduler, Step step) {
    // A later call changes the node alone; the first scheduler, target and step stay.
    if (!m_scheduler && scheduler) {
        m_scheduler = scheduler;
        m_target = target;
        scheduler->scheduleUpdate(target, 0, false, std::move(step));
    }
    m_node = node;
}

void KXFollowBinding::unbind() {
    // Members are emptied first, because releasing the locals may destroy this object.
    const engine::RefPtr<engine::Scheduler> scheduler = std::move(m_scheduler);
    const engine::RefPtr<engine::Node> node = std::move(m_node);
    void* target = std::exchange(m_target, nullptr);
    if (scheduler) scheduler->unscheduleUpdate(target);
}

bool KXFollowBinding::isNodeOrphaned() const { return m_node && m_node->getReferenceCount() == 1; }

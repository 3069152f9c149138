#include "MVFramework/base/KXFollowBinding.h"

#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

KXFollowBinding::~KXFollowBinding() { unbind(); }

void KXFollowBinding::bind(engine::Node* node, void* target, engine::Scheduler* scheduler, Step step) {
    if (!m_scheduler && scheduler) {
        scheduler->retain();
        m_scheduler = scheduler;
        m_target = target;
        scheduler->scheduleUpdate(target, 0, false, std::move(step));
    }
    engine::assignRetained(m_node, node);
}

void KXFollowBinding::unbind() {
    engine::Scheduler* scheduler = m_scheduler;
    engine::Node* node = m_node;
    void* target = m_target;
    m_scheduler = nullptr;
    m_node = nullptr;
    m_target = nullptr;
    if (scheduler) {
        scheduler->unscheduleUpdate(target);
        scheduler->release();
    }
    if (node) node->release();
}

bool KXFollowBinding::isNodeOrphaned() const { return m_node && m_node->getReferenceCount() == 1; }

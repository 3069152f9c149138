/*
 * Keeps nodes and prebuilt actions in two parallel lists where equal indexes belong together.
 * Playing, stopping and the playing check walk them by index and find a running copy through the
 * prebuilt action's tag.
 */
#include "MVFramework/layout/v1/KXJsonAnimation.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

KXJsonAnimation* KXJsonAnimation::create() {
    auto* animation = new KXJsonAnimation();
    animation->autorelease();
    return animation;
}

KXJsonAnimation::~KXJsonAnimation() = default;

void KXJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
    // Both lists grow together or not at all, so a null argument cannot misalign later pairs.
    if (!node || !action) return;
    m_nodes.pushBack(node);
    m_actions.pushBack(action);
}

// A copy is run each time: one action object cannot run on two nodes or twice at once.
void KXJsonAnimation::playAnimation(bool stopAllFirst) {
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        engine::Node* node = m_nodes[i];
        engine::Action* prebuilt = m_actions[i];
        if (stopAllFirst)
            node->stopAllActions();
        else
            node->stopActionByTag(prebuilt->getTag());
        engine::Action* copy = prebuilt->clone();
        if (!copy) continue;
        // Stopping and the playing check search by this tag, so the copy has to carry it.
        copy->setTag(prebuilt->getTag());
        node->runAction(copy);
    }
}

void KXJsonAnimation::stopAnimation() {
    for (std::size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->stopActionByTag(m_actions[i]->getTag());
}

bool KXJsonAnimation::isAnimationPlaying() const {
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->getActionByTag(m_actions[i]->getTag())) return true;
    return false;
}

/*
 * Hides the node given at creation, not the one that runs the action, and holds a reference to it
 * from init until the destructor.
 */
#include "MVFramework/base/actions/KXActionHide.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

KXActionHide* KXActionHide::create(engine::Node* node) {
    return engine::createAutoreleased(new KXActionHide(), [&](KXActionHide* a) { return a->initWithNode(node); });
}

bool KXActionHide::initWithNode(engine::Node* node) {
    engine::assignRetained(m_node, node);
    return true;
}

KXActionHide::~KXActionHide() { engine::safeRelease(m_node); }

void KXActionHide::update(float) {
    if (m_node) m_node->setVisible(false);
}

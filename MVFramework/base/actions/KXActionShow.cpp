/*
 * Shows the node passed at creation, while the node running the action plays no part. The
 * reference taken in init is given back in the destructor.
 */
#include "MVFramework/base/actions/KXActionShow.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

KXActionShow* KXActionShow::create(engine::Node* node) {
    return engine::createAutoreleased(new KXActionShow(), [&](KXActionShow* a) { return a->initWithNode(node); });
}

bool KXActionShow::initWithNode(engine::Node* node) {
    engine::assignRetained(m_node, node);
    return true;
}

KXActionShow::~KXActionShow() { engine::safeRelease(m_node); }

void KXActionShow::update(float) {
    if (m_node) m_node->setVisible(true);
}

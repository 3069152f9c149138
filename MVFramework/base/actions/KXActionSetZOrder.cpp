/*
 * Stores a z-order at creation and applies it to the running node on update; without a target the
 * update changes nothing.
 */
#include "MVFramework/base/actions/KXActionSetZOrder.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

KXActionSetZOrder* KXActionSetZOrder::create(int z) {
    return engine::createAutoreleased(new KXActionSetZOrder(), [&](KXActionSetZOrder* a) { return a->initWithZOrder(z); });
}

bool KXActionSetZOrder::initWithZOrder(int z) {
    m_zOrder = z;
    return true;
}

void KXActionSetZOrder::update(float) {
    if (m_target) m_target->setLocalZOrder(m_zOrder);
}

/*
 * Keeps the play id from creation until the action runs, then passes it on as an int; the running
 * node has no say in which effect stops.
 */
#include "MVFramework/base/actions/KXActionStopEffect.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/ActionCreate.h"

KXActionStopEffect* KXActionStopEffect::create(unsigned playId) {
    return engine::createAutoreleased(new KXActionStopEffect(), [&](KXActionStopEffect* a) { return a->initWithPlayId(playId); });
}

bool KXActionStopEffect::initWithPlayId(unsigned playId) {
    m_playId = playId;
    return true;
}

void KXActionStopEffect::update(float) { KXUtils::stopEffect(static_cast<int>(m_playId)); }

/*
 * Passes the wrapped action through unchanged and, if it is interrupted, enables the target again
 * at once, provided the target has a KXBase.
 */
#include "game/common/motion/ReenableOnStop.h"

#include "MVFramework/base/KXBase.h"
#include "engine/actions/ActionCreate.h"

ReenableOnStop* ReenableOnStop::create(engine::ActionInterval* action, bool recursive) {
    return engine::createAutoreleased(new ReenableOnStop(), [&](ReenableOnStop* a) {
        a->m_recursive = recursive;
        return a->initWithAction(action);
    });
}

void ReenableOnStop::onInterrupted() {
    if (KXBase* base = KXBase::convertToKXBase(m_target)) base->setEnabled(true, m_recursive);
}

/*
 * Carries an enabled flag and a recursive flag from creation to the moment the action runs, then
 * applies both in one call. The target is looked up as a KXBase only then, so creation needs no
 * node.
 */
#include "MVFramework/base/actions/KXActionSetEnabled.h"

#include "MVFramework/base/KXBase.h"
#include "engine/actions/ActionCreate.h"

KXActionSetEnabled* KXActionSetEnabled::create(bool enabled, bool recursive) {
    return engine::createAutoreleased(new KXActionSetEnabled(),
                                      [&](KXActionSetEnabled* a) { return a->initWithEnabled(enabled, recursive); });
}

bool KXActionSetEnabled::initWithEnabled(bool enabled, bool recursive) {
    m_enabled = enabled;
    m_recursive = recursive;
    return true;
}

void KXActionSetEnabled::update(float) {
    if (KXBase* base = KXBase::convertToKXBase(m_target)) base->setEnabled(m_enabled, m_recursive);
}

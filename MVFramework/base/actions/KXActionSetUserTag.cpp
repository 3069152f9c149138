/*
 * Stores a float tag at creation and hands it over when the action runs; the KXBase part of the
 * running node is looked up at that moment.
 */
#include "MVFramework/base/actions/KXActionSetUserTag.h"

#include "MVFramework/base/KXBase.h"
#include "engine/actions/ActionCreate.h"

KXActionSetUserTag* KXActionSetUserTag::create(float tag) {
    return engine::createAutoreleased(new KXActionSetUserTag(), [&](KXActionSetUserTag* a) { return a->initWithUserTag(tag); });
}

bool KXActionSetUserTag::initWithUserTag(float tag) {
    m_userTag = tag;
    return true;
}

void KXActionSetUserTag::update(float) {
    if (KXBase* base = KXBase::convertToKXBase(m_target)) base->setUserTag(m_userTag);
}

/*
 * Implements a sticker that can be cloned, notes where and when a touch on it began, and fades
 * itself away. Both create overloads hand a new object and its init call to make.
 */
#include "game/scenes/beauty/DecorSprite.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"

DecorSprite* DecorSprite::create(const std::string& file) {
    return make(new DecorSprite(), [&](DecorSprite* s) { return s->initWithFile(file, true); });
}

DecorSprite* DecorSprite::create() {
    return make(new DecorSprite(), [](DecorSprite* s) { return s->init(); });
}

KXBase* DecorSprite::clone(bool all, bool others) {
    DecorSprite* copy = create();
    if (!copy) return nullptr;
    copySpriteTo(copy, all);
    KXBase::cloneSubNodes(this, copy, all, others);
    return copy;
}

bool DecorSprite::doEventTouchAble(engine::Node* node, KXTouchEvent* event) {
    m_touchBeganPosition = getPosition();
    // Set before the base runs, so its handlers already see this touch's values.
    m_touchBeganTime = KXUtils::millisecond();
    return KXSprite::doEventTouchAble(node, event);
}

void DecorSprite::PlayBezierAction() {
    // Running actions would otherwise compete with the fade.
    stopAllActions();
    runAction(engine::Sequence::create(engine::FadeOut::create(FADE_OUT), engine::RemoveSelf::create(true)));
}

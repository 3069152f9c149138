/*
 * Runs a bubble through opening, idling and closing, with the completion of the opening animation
 * switching it to its touchable state. init leaves touches off; the completion listener turns them
 * on and shows the picture. From then on a touch passes through the begin, move and end handlers,
 * which share its start point and a moved flag, and a tap that is not cancelled on the way reaches
 * the owner's callback.
 */
#include "game/widgets/ThinkBubble.h"

#include "game/common/Common.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/events/Touch.h"

ThinkBubble* ThinkBubble::create(const std::string& iconFile, bool locked) {
    auto* bubble = new ThinkBubble();
    if (!bubble->init(iconFile, locked)) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

bool ThinkBubble::init(const std::string& iconFile, bool locked) {
    if (!KXLayer::init()) return false;
    setAnchorPoint(engine::Vec2::ZERO);

    m_bubble = KXSkeletonAnimation::createWithFile(SKELETON_FILE, 1.0f);
    if (!m_bubble) return false;
    addChild(m_bubble);

    m_icon = KXSprite::create(iconFile, true);
    if (!m_icon) return false;
    m_bubble->addChild(m_icon);
    m_bubble->update(0);
    m_bubble->bindNodeToBone(m_icon, "air", engine::Vec2::ZERO, false, 0, false, 1);
    m_icon->setVisible(false);

    m_lock = KXSprite::create(LOCK_FILE, true);
    // The badge is a child of the picture, so hiding the picture hides it too. A badge that fails
    // to load does not fail init, and updateBubbleLock copes because it looks the badge up by
    // name.
    if (m_lock) {
        m_lock->setPosition(m_icon->getBoundingBox().size.width, 0);
        m_lock->setName("lock");
        m_lock->setVisible(locked);
        m_icon->addChild(m_lock);
    }

    noClickMoveEffect();
    setEnabled(false, true);
    setTouchSwallowsTouches(false);
    setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return onThinkBubbleBegin(node, event); });
    setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return onThinkBubbleMove(node, event); });
    setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { onThinkBubbleEnd(node, event); });
    return true;
}

// ---- opening and closing

void ThinkBubble::showBubble(float delay) {
    runActionDelay(delay, [this] {
        setVisible(true);
        setOpacity(255);
        m_isHidden = false;
        m_bubble->playAnimation("aniStart", false, 0);
        m_bubble->setCompleteListener(
            [this](int track, int, KXSkeletonAnimation*) { onBubbleAnimationComplete(track); });
    });
}

void ThinkBubble::onBubbleAnimationComplete(int track) {
    // The listener stays set while later animations play, so completions of the idle loop or of
    // the closing must stop here; otherwise a closed bubble would become touchable again.
    if (m_bubble->getAnimationName(track) != "aniStart") return;
    setEnabled(true, true);
    m_canClick = true;
    m_icon->setVisible(true);
    // The open bubble breathes until it closes; from now on its owner may call it.
    if (m_bubble->getAnimation("aniIdle")) m_bubble->playAnimation("aniIdle", true, 0);
    m_canBubbleCall = true;
}

void ThinkBubble::hideBubble(float delay) {
    if (m_isHidden) return;
    setEnabled(false, true);
    m_canBubbleCall = false;
    runActionDelay(delay, [this] {
        m_isHidden = true;
        m_bubble->playAnimation("aniEnd", false, 0);
        m_icon->setVisible(false);
    });
}

void ThinkBubble::changeBubble(const std::string& file) { m_icon->loadSpriteTexture(file, false, true); }

void ThinkBubble::updateBubbleLock() {
    if (engine::Node* lock = m_icon->getChildByName("lock")) lock->setVisible(false);
}

// ---- touches

void ThinkBubble::runPressScale(float scale) {
    // A press scale still running is stopped first, so a quick release does not compete with it
    // over the bubble's scale.
    m_bubble->stopActionByTag(PRESS_ACTION_TAG);
    engine::Action* action = engine::ScaleTo::create(PRESS_DURATION, scale);
    action->setTag(PRESS_ACTION_TAG);
    m_bubble->runAction(action);
}

bool ThinkBubble::isInsideBubble(const engine::Vec2& world) const {
    return m_bubble->getContentRectInWorld().containsPoint(world);
}

bool ThinkBubble::onThinkBubbleBegin(engine::Node*, KXTouchEvent* event) {
    if (!m_canClick) return false;
    m_touchBeganPos = event->touch->getLocation();
    m_isTouchMoved = false;
    runPressScale(PRESS_SCALE);
    return true;
}

bool ThinkBubble::onThinkBubbleMove(engine::Node*, KXTouchEvent* event) {
    const engine::Vec2 at = event->touch->getLocation();
    // Distance is measured from the start point, not from the last move. A touch begun at (100,
    // 100) and now at (112, 115) is about 19.2 away and stays a tap if inside the bubble; at (112,
    // 116) it is exactly 20 away and is cancelled.
    if (at.distance(m_touchBeganPos) < TAP_SLIDE_LIMIT && isInsideBubble(at)) return false;
    runPressScale(1.0f);
    // Set before the touch is ended, so that an end handler called as a result already finds the
    // tap cancelled.
    m_isTouchMoved = true;
    endThisTouch(event->touch);
    return false;
}

void ThinkBubble::onThinkBubbleEnd(engine::Node* node, KXTouchEvent* event) {
    if (m_isTouchMoved) return;
    if (!isInsideBubble(event->touch->getLocation())) {
        setEnabled(true, true);
        runPressScale(1.0f);
        return;
    }
    if (!m_onThinkBubbleClickCallBack) return;
    setEnabled(false, true);
    doThinkBubbleClickAction();
    // A copy is called, so the handler may replace the stored callback without destroying the
    // function that is running.
    TouchCallback callback = m_onThinkBubbleClickCallBack;
    callback(node, event);
}

void ThinkBubble::doThinkBubbleClickAction() {
    m_bubble->setEnabled(false, true);
    if (Common::sound.hasKey(CLICK_SOUND)) Common::sound.play(CLICK_SOUND);
    m_icon->setVisible(false);
    runPressScale(1.0f);
}

/*
 * Adds a click sound and tagged animations to a sprite view by overriding its enter and touch
 * hooks. The bounce style acts on the click itself, while the press style follows the finger
 * through the touch, will-move-to and ended hooks, with m_isPressed telling them whether the
 * button is squashed. The scale animations work from the saved scale, which is taken when the
 * enter transition finishes, so they rely on that step having run. Separate tags let one animation
 * stop another, and the click bounce and the final release bounce end by restarting the idle loop.
 */
#include "MVFramework/button/KXButton.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Repeat.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/ScaleTo.h"

int KXButton::s_defaultClickAniType = KXButton::CLICK_ANI_NONE;
int KXButton::s_defaultNormalAniType = KXButton::NORMAL_ANI_NONE;
std::string KXButton::s_defaultClickSoundName;

// The static defaults are copied here, so changing them later affects only buttons built
// afterwards.
KXButton::KXButton()
    : m_clickSoundName(s_defaultClickSoundName), m_clickAniType(s_defaultClickAniType),
      m_normalAniType(s_defaultNormalAniType) {
    m_keepContentSize = true;
}

KXButton* KXButton::create(const std::string& file) {
    return make(new KXButton(), [&](KXButton* b) { return b->initWithFile(file, true); });
}

KXButton* KXButton::create() {
    return make(new KXButton(), [](KXButton* b) { return b->init(); });
}

// ---- animations

engine::ActionInterval* KXButton::scaleTo(float duration, float kx, float ky) const {
    // Factors apply to the saved scale, not the current one: with a saved scale of 0.5, a factor
    // of 1.2 aims at 0.6. An animation cut off halfway therefore does not shift the size the next
    // one works from.
    return engine::ScaleTo::create(duration, kx * getSavedScaleX(), ky * getSavedScaleY());
}

// Returns false while an earlier bounce is still running, about 0.6 seconds for its six steps,
// which lets doEventClick drop the click.
bool KXButton::playClickAniScale() {
    if (getActionByTag(TAG_CLICK_BOUNCE)) return false;
    stopActionByTag(TAG_IDLE);
    stopActionByTag(TAG_JUMP);
    engine::Action* bounce = engine::Sequence::create(scaleTo(0.1f, 1.2f), scaleTo(0.1f, 1.0f), scaleTo(0.1f, 1.15f),
                                                      scaleTo(0.1f, 1.0f), scaleTo(0.1f, 1.1f), scaleTo(0.1f, 1.0f),
                                                      engine::CallFunc::create([this] { playNormalAni(); }));
    bounce->setTag(TAG_CLICK_BOUNCE);
    runAction(bounce);
    return true;
}

void KXButton::playNormalAni() {
    // Stopping first keeps a single idle loop however often this is called, and is also what ends
    // the loop when the type has changed to none.
    stopActionByTag(TAG_IDLE);
    engine::ActionInterval* cycle = nullptr;
    switch (m_normalAniType) {
    case NORMAL_ANI_BOUNCE:
        cycle = engine::Sequence::create(engine::DelayTime::create(5.0f), scaleTo(0.1f, 1.2f), scaleTo(0.1f, 1.0f),
                                         scaleTo(0.1f, 1.15f), scaleTo(0.1f, 1.0f), scaleTo(0.1f, 1.1f),
                                         scaleTo(0.1f, 1.0f));
        break;
    case NORMAL_ANI_BREATH: cycle = engine::Sequence::create(scaleTo(1.0f, 0.8f), scaleTo(1.0f, 1.0f)); break;
    case NORMAL_ANI_WOBBLE:
        cycle = engine::Sequence::create(scaleTo(1.0f, 0.95f, 1.0f), scaleTo(1.0f, 1.0f, 0.95f));
        break;
    default: return;
    }
    engine::Action* idle = engine::RepeatForever::create(cycle);
    idle->setTag(TAG_IDLE);
    runAction(idle);
}

void KXButton::playJumpAni() {
    stopActionByTag(TAG_IDLE);
    const engine::Vec2 up(0, 5), down(0, -5);
    // The four moves of 5 units add up to zero, so each hop ends where it began. A hop takes 1.2
    // seconds, so three hops and the pause make a round of 6.6 seconds.
    engine::FiniteTimeAction* hop = engine::Sequence::create(
        engine::MoveBy::create(0.3f, up), engine::MoveBy::create(0.3f, down), engine::MoveBy::create(0.3f, down),
        engine::MoveBy::create(0.3f, up));
    engine::Action* jump = engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(hop, 3), engine::DelayTime::create(3.0f)));
    jump->setTag(TAG_JUMP);
    runAction(jump);
}

// ---- types

void KXButton::switchMoveAbleForPress() {
    // Set only if the button could not move before, so setClickAniType later knows that the
    // ability was switched on here. A second call finds m_moveAble set and leaves the flag alone.
    if (!m_moveAble) m_moveAbleForPress = true;
    setMoveAble(true);
}

void KXButton::setClickAniType(int type) {
    m_clickAniType = type;
    if (type == CLICK_ANI_PRESS) {
        // A button that is not running yet gets the switch from onEnterTransitionDidFinish.
        if (isRunning()) switchMoveAbleForPress();
        return;
    }
    if (!m_moveAbleForPress) return;
    // Taken back unless the caller has asked for moves since.
    m_moveAbleForPress = false;
    if (!m_onMoving && !m_onWillMoveTo && !m_onMoveEnded) setMoveAble(false);
}

void KXButton::setNormalAniType(int type) {
    m_normalAniType = type;
    // Before the button runs, storing the type is enough, as the enter hook starts the loop.
    if (isRunning()) playNormalAni();
}

void KXButton::onEnterTransitionDidFinish() {
    KXSpriteImageView::onEnterTransitionDidFinish();
    // Must come before playNormalAni, whose steps are computed from the saved scale.
    saveCurrentScale();
    playNormalAni();
    if (m_clickAniType == CLICK_ANI_PRESS) switchMoveAbleForPress();
}

// ---- touch hooks

void KXButton::doEventClick(engine::Node* node, KXTouchEvent* event) {
    // A click during a running bounce ends here, with neither sound nor base hook.
    if (m_clickAniType == CLICK_ANI_BOUNCE && !playClickAniScale()) return;
    if (!m_clickSoundName.empty()) KXUtils::playEffect(m_clickSoundName.c_str(), false, 1.0f);
    KXSpriteImageView::doEventClick(node, event);
}

bool KXButton::doEventTouchAble(engine::Node* node, KXTouchEvent* event) {
    if (m_clickAniType == CLICK_ANI_PRESS) {
        // The idle loop and the release bounce also drive the scale and would compete with the
        // squash.
        stopActionByTag(TAG_IDLE);
        stopActionByTag(TAG_RELEASE_BOUNCE);
        m_isPressed = true;
        engine::Action* squash = scaleTo(0.1f, 1.1f, 0.8f);
        squash->setTag(TAG_PRESS_SQUASH);
        runAction(squash);
    }
    return KXSpriteImageView::doEventTouchAble(node, event);
}

bool KXButton::doEventWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    if (m_clickAniType != CLICK_ANI_PRESS) return KXSpriteImageView::doEventWillMoveTo(node, event);
    // A missing event or touch counts as outside, which releases a pressed button.
    const bool inside = event && event->touch && containsTouchLocation(event->touch);
    // Only crossing the edge starts an animation; further moves on the same side leave the running
    // one alone.
    if (inside && !m_isPressed) {
        m_isPressed = true;
        stopActionByTag(TAG_RELEASE_BOUNCE);
        engine::Action* squash = scaleTo(0.1f, 1.1f, 0.8f);
        squash->setTag(TAG_PRESS_SQUASH);
        runAction(squash);
    } else if (!inside && m_isPressed) {
        m_isPressed = false;
        stopActionByTag(TAG_RELEASE_BOUNCE);
        // No idle restart at the end, since the touch is still going on and may slide back in.
        engine::Action* bounce = engine::Sequence::create(scaleTo(0.1f, 1.2f), scaleTo(0.1f, 1.0f, 1.0f),
                                                          scaleTo(0.1f, 1.12f), scaleTo(0.1f, 1.0f),
                                                          scaleTo(0.1f, 1.05f), scaleTo(0.1f, 1.0f));
        bounce->setTag(TAG_RELEASE_BOUNCE);
        runAction(bounce);
    }
    KXSpriteImageView::doEventWillMoveTo(node, event);
    // Move-able only to hear the moves: the button stays where it is.
    return false;
}

void KXButton::doEventTouchEnded(engine::Node* node, KXTouchEvent* event) {
    // Sliding out has already cleared m_isPressed, so lifting the finger outside does not bounce a
    // second time.
    if (m_clickAniType == CLICK_ANI_PRESS && m_isPressed) {
        m_isPressed = false;
        stopActionByTag(TAG_RELEASE_BOUNCE);
        // The steps add up to 0.54 seconds, after which the idle loop stopped by the press starts
        // again.
        engine::Action* bounce = engine::Sequence::create(
            scaleTo(0.07f, 1.2f), scaleTo(0.1f, 1.0f, 1.0f), scaleTo(0.08f, 1.1f), scaleTo(0.1f, 1.0f),
            scaleTo(0.09f, 1.05f), scaleTo(0.1f, 1.0f), engine::CallFunc::create([this] { playNormalAni(); }));
        bounce->setTag(TAG_RELEASE_BOUNCE);
        runAction(bounce);
    }
    KXSpriteImageView::doEventTouchEnded(node, event);
}

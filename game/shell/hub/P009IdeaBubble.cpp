/*
 * Runs the thought bubble, which keeps suggesting a game and passes a tap on its icon to that
 * game's area. initIdeaAir hangs the bubble on the princess and binds the icon to a bone of the
 * bubble. loopShowIcon queues one cycle of start, icon and end steps as an action on the bubble,
 * and the end step queues the next cycle. The game number travels in the icon's user tag:
 * bubbleIconStep stores it and ideaIconClicked reads it back.
 */
#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/shell/SceneState.h"
#include "game/widgets/Model.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/skeleton/animation/Animation.h"

#include <cstdio>

namespace {

std::string iconFile(int gameNumber) {
    char file[64];
    std::snprintf(file, sizeof file, P009::ICON_FORMAT, gameNumber);
    return file;
}

} // namespace

// Call this after the princess exists: with m_princess null the bubble keeps its parent and place
// in the layout.
void P009::initIdeaAir() {
    m_ideaBubble = m_sceneJson->getSubSkeleton("left_model_air");
    if (!m_ideaBubble) return;
    m_ideaBubble->clearTracks();
    m_ideaBubble->setSlotsToSetupPose();
    m_ideaBubble->setVisible(false);
    const engine::Vec2 place = m_ideaBubble->getSavedPosition();
    if (m_princess) {
        TNUtils::reorderNodeToOtherParent(m_ideaBubble, m_princess, -1);
        // The offset applies in the princess's coordinates: a saved position of (20, 30) becomes
        // (130, 90).
        m_ideaBubble->setPosition(place.x + 110, place.y + 60);
    }

    m_ideaIcon = m_sceneJson->getSubSprite("icon");
    if (!m_ideaIcon) return;
    m_ideaIcon->loadSpriteTexture(iconFile(1), false, true);
    m_ideaIcon->setUserTag(1);
    m_ideaIcon->setOnClick([this](engine::Node* node, KXTouchEvent* event) { ideaIconClicked(node, event); });
    m_ideaIcon->setVisible(false);
    TNUtils::reorderNodeToOtherParent(m_ideaIcon, m_ideaBubble, -1);
    // A zero-length update brings the skeleton up to date after its reset to the setup pose,
    // without moving time on, before the icon is bound to the bone.
    m_ideaBubble->update(0);
    m_ideaBubble->bindNodeToBone(m_ideaIcon, "air", engine::Vec2::ZERO, false, 0, false, 1);
}

void P009::loopShowIcon(float delay, bool) {
    if (!m_ideaBubble) return;
    engine::skeleton::Animation* start = m_ideaBubble->getAnimation("aniStart");
    // A missing aniStart counts as 0 s. With 0.8 s and a delay of 2 s, the icon appears at 2.8 s,
    // the end step runs at 7.8 s and the next start at 12.8 s.
    const float startSeconds = start ? start->getDuration() : 0.0f;
    // The bubble is shown after bubbleStartStep has set aniStart, so it does not appear in its
    // previous pose.
    auto* cycle = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { bubbleStartStep(); }), engine::Show::create(),
        engine::DelayTime::create(startSeconds), engine::CallFunc::create([this] { bubbleIconStep(); }),
        engine::DelayTime::create(ICON_SECONDS), engine::CallFunc::create([this] { bubbleEndStep(); }));
    cycle->setTag(BUBBLE_ACTION_TAG);
    m_ideaBubble->runAction(cycle);
}

void P009::bubbleStartStep() {
    // The sound comes with the first appearance and then with every third, while the scene listens.
    if (m_bubbleCount % 3 == 0 && isEnabled() && !m_isGiftChoosing) {
        // If the scene is not listening on a multiple of three, the sound is skipped and the count
        // runs on, so the next chance comes three appearances later.
        m_bubbleCount = 0;
        Common::sound.play("Common:014", 0, 0.3f, false, nullptr, 1);
    }
    m_ideaBubble->playAnimation("aniStart", false, 0);
    ++m_bubbleCount;
}

void P009::bubbleIconStep() {
    m_ideaBubble->playAnimation("aniIdle", true, 0);
    // Drawn before the icon check, so the suggestion advances even without an icon.
    const int game = getGameNo();
    if (!m_ideaIcon) return;
    m_ideaIcon->loadSpriteTexture(iconFile(game), false, true);
    m_ideaIcon->setUserTag(static_cast<float>(game));
    m_ideaIcon->setVisible(true);
    m_ideaIcon->saveCurrentProperties();
}

void P009::bubbleEndStep() {
    m_ideaBubble->playAnimation("aniEnd", false, 0);
    if (m_ideaIcon) m_ideaIcon->setVisible(false);
    // The pause begins together with aniEnd, so the closing animation takes its time out of these
    // 5 s.
    loopShowIcon(BUBBLE_PAUSE);
}

int P009::getGameNo() {
    // The previous suggestion is both an input and the value replaced; it is -1 before the first
    // draw.
    m_lastSuggestedGame = sceneState().m_suggestionDeck.draw(PBase::getLastGame(), m_lastSuggestedGame, KXUtils::randomInt);
    return m_lastSuggestedGame;
}

void P009::ideaIconClicked(engine::Node* icon, KXTouchEvent*) {
    if (!m_areasEnabled || !icon) return;
    TNActionHelper::playBounceAction(icon, 1, false);
    TNUtils::playParticle("click.plist", icon, 200);
    KXBase* base = KXBase::convertToKXBase(icon);
    // The tag is a float, which holds small whole numbers exactly, so the cast returns the number
    // that was stored. A node that is no KXBase gives 0.
    const int game = base ? static_cast<int>(base->getUserTag()) : 0;
    minigameLayerClicked(getArea(game), nullptr);
}

/*
 * Runs the nail salon from the opening talk to the way out. init loads the layout and hides the
 * hand layer and the bin; the end of the talk builds the hand, then the style list. Style picks go
 * from the list to the hand, while nail taps, wrist choices and stars come back through callbacks
 * and host methods. One flag and one tagged action carry the idle voice: SoundStop sets the flag,
 * and a handler that wants the voice back clears it before calling SoundFor. The next button takes
 * a photo on its first press and leaves on the second.
 */
#include "game/scenes/beauty/nails/P004.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/Interaction.h"
#include "game/scenes/beauty/nails/HandLayer.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

engine::Node* P004::createSceneNode(void* param) {
    auto* scene = new P004();
    // The parameter goes in before init, so code run by init can already read it. Nothing else is
    // set to release the scene until autorelease, which is why a failed init ends in a plain
    // delete.
    scene->setUserData(param);
    if (!scene->init()) {
        engine::Log::error("P004", "createSceneNode: the nail salon could not be built");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P004::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, nullptr); }

P004::~P004() {
    // The list is reference-counted and may outlive the scene, and both callbacks capture this, so
    // they are emptied here. m_onClose captures nothing and can stay.
    if (m_styleList) {
        m_styleList->m_onItemClick = nullptr;
        m_styleList->m_onItemTouchEnded = nullptr;
    }
}

bool P004::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    // Without its layout the salon has nothing to show.
    if (!m_sceneJson) return false;
    if (KXSprite* bin = m_sceneJson->getSubSprite("bandrecycle")) bin->setVisible(false);
    if (engine::Node* layer = m_sceneJson->getSubNode("layer")) layer->setVisible(false);
    return true;
}

void P004::initSceneJson(const char* file) { PBase::initSceneJson(file); }

void P004::onEnter() { PBase::onEnter(); }

void P004::onExit() { PBase::onExit(); }

void P004::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    showNpcTalking([this] { onNpcTalkEnd(); });
}

void P004::onNpcTalkEnd() {
    // An existing hand means the salon is already built, so another talk end, after the scene is
    // entered again, changes nothing.
    if (!m_sceneJson || m_hand) return;
    if (engine::Node* layer = m_sceneJson->getSubNode("layer")) layer->setVisible(true);
    initHand();
    initNailStyle();
    if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
}

engine::Node* P004::getBin() const { return m_sceneJson ? m_sceneJson->getSubSprite("bandrecycle") : nullptr; }

void P004::initHand() {
    auto* authored = m_sceneJson->getSubLayer("layer");
    if (!authored) {
        engine::Log::warn("P004", "the layout has no hand layer");
        return;
    }
    // The authored layer serves as the model: HandLayer is built from it and takes its place, and
    // the original is hidden further down. It stays in the layout, where initNailStyle still finds
    // the nail sprites whose positions fingerTip uses.
    m_hand = HandLayer::create(authored);
    if (!m_hand) return;
    m_hand->setIgnoreAnchorPointForPosition(false);
    m_hand->setClickNormalNailCallBack([this](engine::Node* n, KXTouchEvent* e) { onClickHandNail(n, e); });
    m_hand->setChooseWristCallBack([this](engine::Node* n, KXTouchEvent* e) { onChooseWristCallBack(n, e); });
    // From here the layout's child list keeps the hand alive; m_hand is a plain pointer and holds
    // no reference.
    m_sceneJson->addChild(m_hand, HAND_Z);
    m_hand->saveCurrentProperties();
    m_hand->resetBandSpritePosition();
    authored->setVisible(false);
    m_sceneJson->playAnimation("bandrecycle", false, false, nullptr, nullptr);
    if (KXSprite* bin = m_sceneJson->getSubSprite("bandrecycle")) {
        // Opacity 0 and user tag -1 together mean "not shown yet". onChooseWristCallBack looks for
        // the -1, fades the bin in and sets the tag to 1, so the fade runs once.
        bin->setOpacity(0);
        bin->setUserTag(-1);
        bin->noClickMoveEffect();
        bin->setOnClick([this](engine::Node* n, KXTouchEvent*) { onClickBandrecycle(n); });
    }
    Common::sound.play("P004:005");
    m_idleVoiceStopped = false;
    SoundFor();
}

void P004::initNailStyle() {
    m_styleList = ScrollLayer::create(DIRECTION_RIGHT, STYLE_CATEGORY, this);
    if (m_styleList) {
        m_styleList->m_onItemClick = [this](engine::Node* n, KXTouchEvent* e) { onClickNailStyleScrollItem(n, e); };
        m_styleList->m_onItemTouchEnded = [this](engine::Node* n, KXTouchEvent* e) {
            onClickNailStyleScrollItemMoveEnd(n, e);
        };
        m_styleList->m_onClose = [] {};
        m_styleList->updataCloseBtn();
        m_styleList->show(true, 1.0f, true);
    }
    // Much can change in these 3.5 seconds, so fingerTip checks the list, the nail and
    // m_handNailClicked itself when it runs.
    runActionDelay(3.5f, [this] { fingerTip(); });
    // Nails count from 1 in the layout and from 0 in the array: i = 3 fills slot 2. A missing
    // child, or one that is not a KXSprite, leaves a null there, which fingerTip tests for.
    if (engine::Node* layer = m_sceneJson->getSubNode("layer"))
        for (int i = 1; i <= 5; ++i)
            m_nailSprites[static_cast<std::size_t>(i - 1)] =
                dynamic_cast<KXSprite*>(layer->getChildByName(KXUtils::stringAddInt("nail", i, 1)));
}

void P004::onClickNailStyleScrollItem(engine::Node* item, KXTouchEvent*) {
    KXBase* base = KXBase::convertToKXBase(item);
    // Taps and drops ask canClick with the same key, so the two share one limit instead of having
    // one each.
    if (!base || !KXUtils::canClick("clickstyle", 500)) return;
    SoundStop();
    if (m_hand) m_hand->changeNewStyleNail(static_cast<int>(base->getUserTag()), -1);
    stopFingerTip();
    m_idleVoiceStopped = false;
    SoundFor();
}

void P004::onClickNailStyleScrollItemMoveEnd(engine::Node* item, KXTouchEvent*) {
    KXBase* base = KXBase::convertToKXBase(item);
    if (!base || !KXUtils::canClick("clickstyle", 500)) return;
    if (m_hand) m_hand->changeNewStyleNail(static_cast<int>(base->getUserTag()), -1);
    if (m_styleList) m_styleList->resumeScroll(item);
    stopFingerTip();
}

void P004::fingerTip() {
    KXSprite* nail = m_nailSprites[static_cast<std::size_t>(KXUtils::randomInt(5))];
    if (!m_styleList || !nail || !m_styleList->getParent() || m_handNailClicked) return;
    // The finger starts 80 units left of the list's position and ends on the nail. Both points are
    // turned from world space into the list's own space, because the tip is played on the list. A
    // list at world x 900 gives a start at world x 820.
    engine::Vec2 world = m_styleList->getWorldPosition();
    world.x -= 80;
    const engine::Vec2 from = m_styleList->convertToNodeSpace(world);
    const engine::Vec2 to = m_styleList->convertToNodeSpace(nail->getWorldPosition());
    if (KXSprite* finger = TNTipHelper::playFingerDragTip(m_styleList.get(), from, to, 1.0f, static_cast<unsigned>(-2),
                                                          nullptr, 1.5f, 5.0f))
        finger->setRotation(0);
}

void P004::stopFingerTip() {
    if (m_styleList && m_nailSprites[0]) TNTipHelper::stopFingerDragTip(m_styleList.get());
}

void P004::onClickHandNail(engine::Node*, KXTouchEvent*) {
    SoundStop();
    if (engine::Node* bin = getBin()) bin->setVisible(false);
    if (m_styleList) {
        m_styleList->hide(true, true, 0, false, false);
        m_styleList->setVisible(false);
    }
    // Nothing here resets this flag. It keeps a pending fingerTip from starting and stops
    // onSnapshotClosed from bringing the style list back.
    m_handNailClicked = true;
    stopFingerTip();
    if (m_hand) m_hand->SoundFor();
    if (!m_firstNailVoiceDone) {
        m_firstNailVoiceDone = true;
        runActionDelay(2.5f, [] { Common::sound.play("P004:015"); });
    }
}

void P004::onChooseWristCallBack(engine::Node*, KXTouchEvent*) {
    SoundStop();
    auto* bin = dynamic_cast<KXSprite*>(getBin());
    if (!bin || bin->getUserTag() != -1) return;
    bin->runActionFadeIn(0.5f);
    bin->setUserTag(1);
    runActionDelay(2.0f, [this] {
        Common::sound.play("P004:015");
        m_idleVoiceStopped = false;
        SoundFor();
    });
}

void P004::onClickBandrecycle(engine::Node* node) {
    SoundStop();
    if (auto* bin = dynamic_cast<KXSprite*>(node)) {
        Interaction::show(bin, MVAniTypeShowJelly, 0, 1, 0.3f, nullptr, nullptr);
        // The bin is off for half a second, so quick taps do not pile up jelly motions and
        // particles.
        bin->setEnabled(false, true);
        Common::sound.play("P004:017");
        PUtils::playParticelFromNodeCenter("magic.plist", bin, 9999, -1);
        // The counted pointer copied into the delayed call keeps the sprite alive for as long as
        // that call is pending.
        engine::RefPtr<KXSprite> held(bin);
        runActionDelay(0.5f, [held] { held->setEnabled(true, true); });
    }
    if (m_hand) m_hand->throwBraceletsInto(node);
    m_idleVoiceStopped = false;
    SoundFor();
}

void P004::SoundFor() {
    if (m_idleVoiceStopped) return;
    // Stopping the tagged action first restarts the countdown instead of adding a second one:
    // calls at 0 and 15 seconds give a line at 35, not at 20 and 35. The callback calls SoundFor
    // again, so the line repeats every 20 seconds until SoundStop.
    stopActionByTag(IDLE_ACTION_TAG);
    if (engine::Action* idle = runActionDelay(IDLE_SECONDS, [this] {
            if (m_idleVoiceStopped) return;
            Common::sound.play("P004:019");
            SoundFor();
        }))
        idle->setTag(IDLE_ACTION_TAG);
}

void P004::SoundStop() {
    m_idleVoiceStopped = true;
    stopActionByTag(IDLE_ACTION_TAG);
}

void P004::showButtonNext() { showNextButton(); }

// The count is kept even without a progress bar, because onNextButtonClick hands it to showStar at
// the end. The latest value wins, also when it is lower.
void P004::setStarNumWhenMakeNail(int stars) {
    if (m_starProgressBar) m_starProgressBar->lightToStar(stars, true, true);
    m_starCount = stars;
}

void P004::onNextButtonClick(engine::Node* node, KXTouchEvent*) {
    SoundStop();
    KXButton* button = m_nextButton;
    // Disabled at once, so that a double tap does not count as both presses.
    if (button) button->setEnabled(false, true);
    // The first press ends in this branch, and the button comes back enabled after 1.5 seconds.
    // m_nextPressedOnce stays true, so the next press falls through to the stars and the hub.
    if (!m_nextPressedOnce) {
        hideNextButton();
        showGamePhoto(m_sceneJson, true);
        m_nextPressedOnce = true;
        if (m_sceneJson)
            PUtils::playParticle("particles/yellowstar.plist", m_sceneJson,
                                 engine::Vec2(m_sceneJson->getContentSize() / 2), 99900, -1);
        runActionDelay(1.5f, [this] {
            showNextButton();
            if (m_nextButton) m_nextButton->setEnabled(true, true);
        });
        return;
    }
    (void)node;
    showStar(m_starCount, [] { Loading::gotoScene(GameNumber_Hub, nullptr); });
    runActionDelay(0.5f, [this] { hideNextButton(); });
}

void P004::onSnapshotBefore() {
    if (m_hand) m_hand->onSnapshotBefore();
    if (m_styleList) m_styleList->setVisible(false);
    PBase::onSnapshotBefore();
}

void P004::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    // The list stays hidden after the picture as well. onSnapshotClosed decides whether it
    // returns, which it does if no hand nail has been tapped.
    if (m_styleList) m_styleList->setVisible(false);
}

void P004::onSnapshotClosed() {
    if (m_styleList && !m_handNailClicked) m_styleList->setVisible(true);
    if (m_hand) m_hand->onSnapshotClosed();
    PBase::onSnapshotClosed();
}

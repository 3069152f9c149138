/*
 * Lets the player pick a guitar shape from a scrolling list and carries its number to the
 * decorating scene. init finds the guitars and hooks up their taps but leaves them disabled; once
 * the talk ends, showAllGuitar slides them across and back, turns input on and starts the watch
 * that times the hints. A tap reaches sureGuitar directly or, when RvClickItem holds it back,
 * through enableItemClicked. Once sureGuitar has set m_chosen, later taps, hints and unlock
 * results are dropped.
 */
#include "game/scenes/music/guitar/P005.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/Interaction.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/particles/ParticleSystemQuad.h"

#include <cstdio>
#include <string>

namespace {

std::string guitarName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", number);
    return name;
}

} // namespace

engine::Node* P005::createSceneNode(void* parameter) {
    (void)parameter;
    auto* scene = new P005();
    // autorelease has not been called yet when init fails, so the scene must be deleted by hand
    // here.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P005::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, {}); }

bool P005::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    if (!m_sceneJson) return false;
    initdata();
    initpos();
    initvisible();
    initSelect();
    // Without the list there is nothing to choose.
    return m_guitarList != nullptr;
}

void P005::initSceneJson(const char* file) { PBase::initSceneJson(file); }
void P005::onEnter() { PBase::onEnter(); }
void P005::onExit() { PBase::onExit(); }

void P005::initdata() { m_lastListX = 0; }

void P005::initSelect() {
    m_guitarList = m_sceneJson->getSubScrollLayer(LIST_NAME);
    if (!m_guitarList) return;
    const engine::Size listSize = m_guitarList->getBoundingBox().size;
    m_guitarList->setScrollRect(
        engine::Rect(m_visibleOrigin.x, m_visibleRect.getMaxY(), listSize.width, listSize.height));
    m_guitarList->setScrollFirstLastSpace(50, 2600);
    m_guitarList->setPositionX(m_visibleOrigin.x);
    m_guitarList->resetScrollRectWithBoundingBox();
    addEvent2Select();
}

void P005::addEvent2Select() {
    for (int i = 0; i < m_guitarCount; ++i) {
        engine::Node* node = m_guitarList->getChildByName(guitarName(i + 1));
        // Stored even when the child is missing, so that index i keeps standing for guitar i + 1;
        // hint skips the null entries.
        m_guitars.push_back(node);
        KXBase* guitar = KXBase::convertToKXBase(node);
        if (!guitar) continue;
        // The tag carries the guitar's number, counted from 1, and sureGuitar saves it as the
        // choice.
        node->setTag(i + 1);
        guitar->setEnabled(false, true);
        guitar->noClickMoveEffect();
        initlockItem(i, guitar);
        guitar->setOnClick([this](engine::Node* tapped, KXTouchEvent*) { onGuitarClicked(tapped); });
    }
}

void P005::setEnabled4guitar(bool enabled) {
    for (engine::Node* node : m_guitars)
        if (KXBase* guitar = KXBase::convertToKXBase(node)) guitar->setEnabled(enabled, true);
}

engine::Node* P005::guitarByNumber(int number) const {
    return m_guitarList ? m_guitarList->getChildByName(guitarName(number)) : nullptr;
}

void P005::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    showNpcTalking([this] {
        if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
        showAllGuitar();
    });
}

void P005::showAllGuitar() {
    if (!m_guitarList) return;
    m_guitarList->setEnabled(false, true);
    setEnabled4guitar(false);
    engine::Node* last = m_guitars.empty() ? nullptr : m_guitars.back();
    // Brings the last guitar to 300 short of the visible width, in list coordinates. With a width
    // of 1000 and the last guitar at 2400, dx is -1700 and the guitar stops at 700.
    const float dx = m_visibleSize.width - (last ? last->getPositionX() : 0.0f) - 300.0f;
    // The children move, not the list, so the list's own x is untouched. The two one-second moves
    // cancel out and end before DEMO_SECONDS (2.2) is over, so no guitar is still sliding when
    // taps are turned on.
    for (engine::Node* child : m_guitarList->getChildren()) {
        child->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(dx, 0)),
                                                  engine::MoveBy::create(1.0f, engine::Vec2(-dx, 0))));
    }
    runActionDelay(DEMO_SECONDS, [this] {
        if (m_chosen) return;
        Common::sound.play("P005:005");
        // Taken just before the watch starts, so its first run does not mistake an old position
        // for a scroll.
        m_lastListX = m_guitarList->getPositionX();
        listen2select();
        m_guitarList->setEnabled(true, true);
        setEnabled4guitar(true);
        // This delay gets no HINT_TAG, so stopHint cannot cancel it; m_guitarTapped is what keeps
        // the hint away after a tap.
        runActionDelay(FIRST_HINT_DELAY, [this] {
            if (!m_guitarTapped) hint();
        });
    });
}

void P005::listen2select() {
    schedule([this](float dt) { watchList(dt); }, WATCH_KEY);
}

// Runs on the schedule and compares positions: any change of x ends the current hint and restarts
// the six-second wait, so a scrolling list keeps pushing the hint back.
void P005::watchList(float) {
    if (!m_guitarList || m_chosen) return;
    const float x = m_guitarList->getPositionX();
    if (x == m_lastListX) return;
    m_lastListX = x;
    stopHint();
    scheduleHint(HINT_DELAY);
}

void P005::scheduleHint(float delay) {
    // Dropping the pending delay first leaves at most one tagged hint waiting.
    stopActionByTag(HINT_TAG);
    if (engine::Action* pending = runActionDelay(delay, [this] { hint(); })) pending->setTag(HINT_TAG);
}

void P005::stopHint() {
    stopActionByTag(HINT_TAG);
    if (m_hintGuitar) Interaction::stopTip(m_hintGuitar);
}

void P005::hint() {
    if (!m_guitarList || m_chosen) return;
    const float listX = m_guitarList->getPositionX();
    const int count = static_cast<int>(m_guitars.size());
    for (int i = 0; i < count; ++i) {
        engine::Node* guitar = m_guitars[i];
        // With the list at -500 and guitars at 200, 450, 700 and 950, the first sum above 0 is 700
        // - 500, so the guitar at 950 gets the pulse. When the match is the last guitar, it is
        // pulsed itself.
        if (!guitar || guitar->getPositionX() + listX <= 0) continue;
        engine::Node* next = i + 1 < count ? m_guitars[i + 1] : nullptr;
        m_hintGuitar = next ? next : guitar;
        break;
    }
    if (m_hintGuitar) Interaction::tip(m_hintGuitar, MVAniTypeTipPulse, 0, 0, true, 5.0f, 1.0f, nullptr, nullptr);
}

void P005::onGuitarClicked(engine::Node* node) {
    if (m_chosen) return;
    m_guitarTapped = true;
    stopHint();
    // The guitars are off while RvClickItem decides, so a second tap cannot come in between. A
    // true result means the tap is not yet a choice, and they are turned on again.
    setEnabled4guitar(false);
    if (RvClickItem(node)) {
        setEnabled4guitar(true);
        return;
    }
    sureGuitar(node);
}

void P005::enableItemClicked(UnlockType type, const std::string& itemName, int index) {
    (void)itemName;
    if (m_chosen) return;
    // Relies on the order of the enum: values before UnlockType_Declined accept the guitar, the
    // others give the list back to the player. index is the guitar's number, so 3 looks up "003".
    if (type < UnlockType_Declined) {
        if (engine::Node* guitar = guitarByNumber(index)) sureGuitar(guitar);
        return;
    }
    setEnabled4guitar(true);
    scheduleHint(HINT_DELAY);
}

void P005::sureGuitar(engine::Node* node) {
    if (!node || m_chosen) return;
    // Set before anything else, so a second call returns at the top and the scene switch is
    // requested once.
    m_chosen = true;
    setEnabled4guitar(false);
    // The switch is on its way: home and the camera would race it.
    if (m_homeButton) m_homeButton->setEnabled(false, true);
    if (m_cameraButton) m_cameraButton->setEnabled(false, true);
    if (m_starProgressBar) m_starProgressBar->lightToStar(1, true, true);
    Interaction::tip(node, MVAniTypeTipPulse, 0, 0, true, 5.0f, 1.0f, nullptr, nullptr);
    if (m_guitarList) {
        m_guitarList->stopAllActions();
        m_guitarList->setEnabled(false, true);
    }
    const engine::Vec2 world = node->getWorldPosition();
    for (const char* name : {"pattern", "bigdecoB"}) {
        if (engine::ParticleSystemQuad* particle = TNUtils::playParticle(name, this, PARTICLE_Z))
            particle->setWorldPosition(world);
    }
    Common::sound.play("P005:010");
    // Has to be saved before the switch, because the decorating scene builds its layout file name
    // from this number.
    GameSaveData::getInstance()->setNumOfGuitar(node->getTag());
    // The callback captures nothing, so it does not depend on this scene's members.
    runActionDelay(CHOSEN_DELAY, [] { Loading::gotoScene(GameNumber_GuitarDecorate, nullptr); });
}

void P005::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    if (m_guitarList) m_guitarList->pauseScroll();
    // Ends a visible pulse as well as a waiting one; onSnapshotClosed starts the wait afresh
    // unless a guitar has been chosen.
    stopHint();
}

void P005::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    if (m_guitarList) m_guitarList->resumeScroll();
    if (!m_chosen) scheduleHint(HINT_DELAY);
}

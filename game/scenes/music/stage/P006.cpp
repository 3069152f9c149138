/*
 * Builds the music stage scene and moves it through its phases up to the play of notes. init loads
 * the layout, gathers the sprites that the later phases depend on and prepares the pickers, while
 * the game itself waits for the transition to finish and for showNpcTalking to call back into
 * beginGame. From there onGuitarChosen and the next button move things on, with m_nextCount as the
 * phase counter. Delayed hints share one action tag so that a later step can cancel them, and the
 * snapshot hooks take the interface out of a photo and give it back.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float STAR_BAR_DELAY = 1.0f;
constexpr float BEGIN_DELAY = 1.5f;
constexpr float GUITAR_LIST_DELAY = 1.0f;
constexpr float DRAG_HINT_DELAY = 3.0f;
constexpr float DRESSING_HINT_DELAY = 2.0f;
constexpr float NEXT_AGAIN_DELAY = 2.0f;
constexpr float HINT_PAUSE = 5.0f;
constexpr int HIDDEN_PARTICLE_TAG = 1000;
constexpr int SHOWN_PARTICLE_TAG = 10;

} // namespace

engine::Node* P006::createSceneNode(void* parameter) {
    (void)parameter;
    auto* scene = new P006();
    // A failed init is answered with delete because the scene has not been handed to the
    // autorelease pool yet; after autorelease a delete would free it twice.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P006::asyncLoadSceneResource() {
    KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, {});
}

P006::~P006() { m_models.clear(); }

bool P006::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    if (!m_sceneJson) return false;
    // The null checks that follow rely on this call, which fetches the templates and the
    // background from the layout.
    initdata();
    // The play cannot run without its templates and the stage's background.
    if (!m_noteTemplate || !m_bubbleTemplate || !m_bombTemplate || !m_bgSprite || !m_progressFill) return false;
    initpos();
    initvisible();
    initDorra();
    initGuitarUI();
    initThingUi();
    return true;
}

void P006::initSceneJson(const char* file) { PBase::initSceneJson(file); }
void P006::onEnter() { PBase::onEnter(); }

void P006::onExit() {
    // A late answer of the photo request finds no callback of this scene.
    KXUtils::clearActionCallbackForScene(dynamic_cast<engine::Scene*>(getParent()));
    PBase::onExit();
}

void P006::initdata() {
    initGameData();
    initProgress();
    m_bgSprite = m_sceneJson->getSubSprite("bg");
    if (m_bgSprite) m_bgSprite->saveCurrentZOrder();
    initCrowdDialog();
    initPhotoSelectDialog();
    initParticleLayer();
}

void P006::initGameData() {
    m_noteTemplate = m_sceneJson->getSubSprite("yinfu_single");
    m_bubbleTemplate = m_sceneJson->getSubSprite("pop");
    m_bombTemplate = m_sceneJson->getSubSkeleton("MVSpine_boom");
}

// The placeholder from the layout serves to create the model and is then removed. Dorra stays
// hidden until beginGame places her, and m_dorra stays null when she cannot be created, so its
// users check it first.
void P006::initDorra() {
    engine::Node* placeholder = m_sceneJson->getSubNode("model");
    Model* dorra = Model::create(placeholder, "dorra", true, false);
    if (!dorra) return;
    dorra->saveCurrentPosition();
    dorra->setAutoAnimationFromConfig();
    dorra->setClickAnimationFromConfig();
    dorra->setAutoAnimationEnable(true, 5.0f, 13);
    dorra->setClickAnimationEnable(true, 0);
    dorra->setScale(0.5f);
    if (placeholder) placeholder->removeFromParent();
    dorra->setVisible(false);
    m_dorra = dorra;
    addModelAnimation(dorra);
    addModelTouchEvent(dorra);
    // m_dorra is a plain pointer; the counted reference is the one held here. Being in this list
    // also means she is disabled with the other models at the second next click.
    m_models.emplace_back(dorra);
    dorra->playAnimation("aniIdle", true, 0);
}

void P006::onGuitarChosen() {
    // Only the first guitar earns the star and the next button, so changing guitars later does not
    // raise the star count again.
    if (m_guitarStarGiven) return;
    m_guitarStarGiven = true;
    lightNextStar();
    showNextButton();
}

void P006::lightNextStar() {
    // The count goes up even without a bar, so it stays right for whoever reads getStarCount.
    ++m_starCount;
    if (m_starProgressBar) m_starProgressBar->lightToStar(m_starCount, true, true);
}

void P006::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.playBackgroundMusic("BGM:002", -1);
    showNpcTalking([this] {
        if (m_starProgressBar) m_starProgressBar->show(true, STAR_BAR_DELAY, false);
        runActionDelay(BEGIN_DELAY, [this] { beginGame(); });
    });
}

void P006::beginGame() {
    TNUtils::playParticle("character", m_sceneJson, PARTICLE_Z);
    Common::sound.play("Effect:magic");
    if (m_dorra) {
        // She stands on her feet: centred across the stage, on the floor where the layout puts her.
        m_dorra->setPositionX(m_visibleRect.getMidX());
        m_dorra->setVisible(true);
    }
    if (m_guitarPicker)
        m_guitarPicker->show(true, GUITAR_LIST_DELAY, true);
    else
        onGuitarChosen();
    engine::Action* hint = runActionDelay(DRAG_HINT_DELAY, [this] {
        if (!m_dorra || !m_tipLayer) return;
        const engine::Vec2 from(m_visibleRect.getMaxX() - 50, m_visibleRect.getMidY());
        TNTipHelper::playFingerDragTip(m_tipLayer, from, m_dorra->getWorldPosition(), 0, 1, nullptr, 0, HINT_PAUSE);
    });
    // The tag lets hideHint cancel the hint while its three seconds are still running.
    if (hint) hint->setTag(HINT_TAG);
}

// Covers both states of a hint: the tagged action that is still waiting, and the finger that is
// already moving on the tip layer. Stopping the action alone would leave a visible finger in
// place.
void P006::hideHint() {
    stopActionByTag(HINT_TAG);
    if (!m_tipLayer) return;
    if (engine::Node* finger = m_tipLayer->getChildByName("finger_drag_tip")) {
        finger->stopAllActions();
        finger->setVisible(false);
        finger->removeFromParent();
    }
}

void P006::onNextButtonClick(engine::Node* node, KXTouchEvent* event) {
    PBase::onNextButtonClick(node, event);
    ++m_nextCount;
    // The first click swaps the guitar list for the dressing picker, the second closes dressing
    // and starts the lesson note. From the third on only the base class handling and the counter
    // are left.
    if (m_nextCount == 1) {
        if (m_guitarPicker) m_guitarPicker->hide(false, true, 0, false, false);
        if (m_thingPicker) {
            const float d = m_thingPicker->show(true, 0.5f, true);
            TNActionHelper::playScrollBarDemoAction(m_thingPicker->getItemList(), d + 0.5f, "P005_music_t_thingUI");
        }
        engine::Action* hint = runActionDelay(DRESSING_HINT_DELAY, [this] {
            if (!m_tipLayer) return;
            const engine::Vec2 from(m_visibleRect.getMaxX() - 50, m_visibleRect.getMidY());
            TNTipHelper::playFingerDragTip(m_tipLayer, from, engine::Vec2(m_winSize.width / 2, m_winSize.height / 2), 0,
                                           1, nullptr, 0, HINT_PAUSE);
        });
        // Uses the same tag as the guitar hint, so hideHint and the second next click can both
        // cancel it.
        if (hint) hint->setTag(HINT_TAG);
        runActionDelay(NEXT_AGAIN_DELAY, [this] { showNextButton(); });
    } else if (m_nextCount == 2) {
        if (m_thingPicker) m_thingPicker->hide(false, true, 0, false, false);
        stopActionByTag(HINT_TAG);
        if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
        if (m_pinchTip) m_pinchTip->setVisible(false);
        // Characters stop reacting before the lesson note appears, so that taps are meant for the
        // notes.
        for (const auto& model : m_models) model->setEnabled(false, true);
        hintPlayGame();
    }
}

void P006::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    // The pickers stay out of the photo; closing it gives them back.
    for (engine::Node* picker : pickers())
        if (KXBase* kx = KXBase::convertToKXBase(picker)) {
            // The state must be saved before the picker is hidden; the other way round,
            // onSnapshotClosed would read back "hidden" and the picker would stay away.
            kx->saveCurrentVisible();
            picker->setVisible(false);
        }
    if (m_pinchTip) m_pinchTip->setVisible(false);
    KXLayer* panel = progressPanel();
    // A panel whose x has reached the right edge is out of view and is left alone. With the edge
    // at 1000, a panel at 1000 is skipped and one at 940 is hidden.
    if (!panel || panel->getWorldPosition().x >= m_visibleRect.getMaxX()) return;
    panel->setVisible(false);
    if (m_progressParticle && m_progressParticle->isVisible()) {
        m_progressParticle->setVisible(false);
        // The tag records that the snapshot hid the particle. One that was already invisible gets
        // no tag, so onSnapshotAfter does not switch it on by mistake.
        m_progressParticle->setTag(HIDDEN_PARTICLE_TAG);
    }
}

// Gives back the progress panel and its particle as soon as the picture is taken, whereas the
// pickers wait for onSnapshotClosed.
void P006::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    KXLayer* panel = progressPanel();
    if (!panel || panel->getWorldPosition().x >= m_visibleRect.getMaxX()) return;
    panel->setVisible(true);
    if (m_progressParticle && m_progressParticle->getTag() == HIDDEN_PARTICLE_TAG) {
        m_progressParticle->setVisible(true);
        m_progressParticle->setTag(SHOWN_PARTICLE_TAG);
    }
}

void P006::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    for (engine::Node* picker : pickers())
        if (KXBase* kx = KXBase::convertToKXBase(picker); kx && !picker->isVisible())
            picker->setVisible(kx->getSavedVisible());
    if (KXLayer* panel = progressPanel()) panel->setVisible(true);
}

KXLayer* P006::progressPanel() const { return m_progressPanel; }

// Either entry is null when that picker was not built.
std::array<engine::Node*, 2> P006::pickers() const {
    return {getGuitarPicker(), getThingPicker()};
}

/*
 * Runs the make-up scene through its steps: wiping, make-up parts, then frames and a photo. m_mode
 * selects the layout branch, and together with the photo and frame flags it decides what Next
 * does. The first layout opens after the guest's talk; at the end of step 2 it is removed and the
 * face alone is carried into the frame layout, passed through GameSaveData under an extra retain.
 * Timed actions on the scene drive the changes, while those on the face chain its animations.
 * Hints reschedule themselves, and the photo hooks hide the tools and bring them back.
 */
#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/nodes/SkeletonSlotHit.h"
#include "game/common/save/GameSaveData.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/scenes/beauty/makeup/NoviceFinger.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/platform/Director.h"

#include <cstdlib>

namespace {

const char* const HINT_KEYS[3] = {"P003::updateTips1", "P003::updateTips2", "P003::updateTips3"};

} // namespace

// ---- tables

P003::NextAction_e P003::nextAction(int mode, bool photoTaken, int step3NextCount, bool framesShown) {
    // Tested first, because after the photo the mode is still MODE_FRAMES and would otherwise lead
    // to another photo.
    if (photoTaken) return NEXT_STARS;
    if (mode == MODE_FRAMES) {
        // In the usual run the count is 0 when the frames are opened and 1 when the photo is
        // taken, so both presses pass this limit.
        if (step3NextCount > 2) return NEXT_NOTHING;
        return framesShown ? NEXT_PHOTO : NEXT_FRAMES;
    }
    // The hand-over runs only from step 2.
    if (mode >= MODE_EYEBROW && mode <= MODE_STICKER) return NEXT_END_STEP2;
    return NEXT_NOTHING;
}

int P003::finalStarsFor(int step3Picks, int litStars) {
    // Three picks in step 3 give the full 3 stars whatever was lit before; with 2 picks and 2 lit
    // stars the result stays 2.
    if (step3Picks > 2) return 3;
    if (litStars == 1 || litStars == 2) return litStars;
    return 0;
}

float P003::clearedShare(float blank, float startBlank) {
    // A surface blank from the start has nothing left to clear, and the division below would be by
    // zero.
    if (startBlank >= 1.0f) return 1.0f;
    // Rescales so that the starting state counts as 0. With 0.2 blank at the start and 0.6 now,
    // the share is 0.4 / 0.8 = 0.5. The result is not clamped: it is negative when blank falls
    // below startBlank.
    return (blank - startBlank) / (1.0f - startBlank);
}

int P003::partIndexOfMode(int mode) {
    // Part indices follow the order of the modes, beginning with MODE_EYEBROW at 0. A mode outside
    // the parts gives -1, which markPart ignores.
    const int index = mode - MODE_EYEBROW;
    return index >= 0 && index < PART_COUNT ? index : -1;
}

// Turns a tool key into its place in the table, so "p003_mouth" gives 3; an unknown key gives -1.
int P003::StringName(const std::string& key) {
    static const char* const keys[] = {"p003_eyebrow", "p003_eyeshadow", "p003_cheek", "p003_mouth", "p003_paster"};
    for (int i = 0; i < 5; ++i)
        if (key == keys[i]) return i;
    return -1;
}

// ---- registration

engine::Node* P003::createSceneNode(void* param) {
    auto* scene = new P003();
    // Set before init, so the parameter is already there while the scene is being built.
    scene->setUserData(param);
    if (!scene->init()) {
        engine::Log::error("P003", "createSceneNode: the make-up scene could not be built");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P003::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(MAKEUP_LAYOUT, nullptr, nullptr); }

P003::~P003() {
    // GameSaveData holds a plain pointer. If it still names this scene's face, it is cleared so
    // that it does not dangle; another scene's face is left alone.
    if (GameSaveData::getInstance()->getm_p003Bound() == m_face.get()) GameSaveData::getInstance()->setm_p003Bound(nullptr);
}

void P003::onEnter() { PBase::onEnter(); }

// "stickers": how many stickers are on the face.
std::string P003::scriptValue(const std::string& key) const {
    return key == "stickers" ? std::to_string(m_pasters.size()) : std::string();
}

void P003::onExit() { PBase::onExit(); }

bool P003::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    // Must come before initSceneJson, which picks its branch by m_mode.
    m_mode = MODE_WIPE;
    initSceneJson(MAKEUP_LAYOUT);
    // A scene without its layout or its face is not shown.
    if (!m_sceneJson || !m_face) return false;
    m_sponge = m_sceneJson->getSubSprite("step1_base");
    m_foundation = m_sceneJson->getSubSprite("foundation");
    if (m_sponge) {
        m_sponge->setVisible(false);
        // The sponge stays off until startGame enables it.
        m_sponge->setEnabled(false, true);
    }
    if (m_foundation) m_foundation->setVisible(false);
    initPlayNpcAni();
    if (engine::ParticleSystem* appear = m_sceneJson->getSubParticle("appear")) appear->setVisible(false);
    return true;
}

void P003::initSceneJson(const char* file) {
    // The first branch prepares the face inside the make-up layout; the rest of the method handles
    // the frame layout and expects endStep2 to have detached the face already.
    if (m_mode == MODE_WIPE) {
        PBase::initSceneJson(file);
        if (!m_sceneJson) return;
        m_face = m_sceneJson->getSubSkeleton(FACE_NODE);
        if (!m_face) return;
        m_face->update(0);
        m_face->setOnClick([this](engine::Node*, KXTouchEvent*) {
            // m_busy covers just this call, and the idle voice is cancelled so that it does not
            // speak over the reaction.
            m_busy = true;
            stopStandbySound();
            playAnimation(2);
            m_busy = false;
        });
        // Hidden until onNpcTalkEnd shows it together with the "appear" particles.
        m_face->setVisible(false);
        m_face->setSkin("skin000");
        m_face->setUserString("skin000");
        initOff();
        if (engine::ParticleSystem* burst = m_sceneJson->getSubParticle("burst")) burst->stopSystem();
        return;
    }
    // The frame layout: the face carried over from the make-up layout stands in for its placeholder.
    m_sceneJson = nullptr;
    PBase::initSceneJson(file);
    if (!m_sceneJson) return;
    KXSkeletonAnimation* holder = m_sceneJson->getSubSkeleton("XGZ");
    KXSprite* frame = m_sceneJson->getSubSprite("frame");
    // The screen's middle is converted to the layout's own space, because the x is given to
    // children of the layout.
    const float midX = m_sceneJson->convertToNodeSpace(engine::Vec2(m_visibleRect.getMidX(), 0)).x;
    if (holder) {
        holder->setVisible(false);
        holder->setPositionX(midX);
    }
    if (frame) frame->setPositionX(midX);
    KXSkeletonAnimation* face = GameSaveData::getInstance()->getm_p003Bound();
    // Cleared as soon as it is read, so the face is handed over once and the destructor finds
    // nothing to reset.
    GameSaveData::getInstance()->setm_p003Bound(nullptr);
    if (face) {
        // Comes after the holder was centred, so the face takes the corrected x.
        if (holder) face->setPosition(holder->getPosition());
        m_sceneJson->addChild(face, holder ? holder->getLocalZOrder() : 1);
        // Balances the retain from endStep2. It has to follow addChild, whose own reference then
        // keeps the face alive.
        face->release();
    }
    // From here the photo hooks skip the nodes of the first layout.
    m_inStep3 = true;
    removeChildByName("particles/background.plist");
    playAnimation(1);
    // Shows the stars already earned again; m_litStars itself does not change.
    if (m_starProgressBar && m_litStars > 0) m_starProgressBar->lightToStar(m_litStars, true, true);
    // Must precede StandbySound, which returns at once while m_busy is set.
    m_busy = false;
    StandbySound();
}

// ---- start

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    showNpcTalking([this] {
        onNpcTalkEnd();
        initFingerLayer();
        if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
    });
}

void P003::onNpcTalkEnd() {
    // Two separate timers start together: the scene opens after 1 second, and this voice follows
    // at 2 seconds.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([] { Common::sound.play("P007:013"); })));
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                           // The mode or the layout may have changed during the
                                           // second of waiting.
                                           if (m_mode != MODE_WIPE || !m_sceneJson) return;
                                           initStep1();
                                           if (engine::ParticleSystem* appear = m_sceneJson->getSubParticle("appear")) {
                                               appear->setVisible(true);
                                               // Restarts the emission, so the effect plays from
                                               // its beginning now that it is visible.
                                               appear->resetSystem();
                                           }
                                           if (m_face) m_face->setVisible(true);
                                           playAnimation(1);
                                       })));
}

void P003::initFingerLayer() {
    // Creates the finger once. It becomes a child of the layout and so goes away with it in
    // endStep2.
    if (m_finger || !m_sceneJson) return;
    m_finger = NoviceFinger::create();
    if (!m_finger) return;
    m_finger->setPosition(engine::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2));
    m_finger->setVisible(false);
    m_sceneJson->addChild(m_finger, 9999);
}

void P003::startGame() {
    PBase::startGame();
    if (m_sponge) m_sponge->setEnabled(true, true);
    runAction(engine::Sequence::create(engine::DelayTime::create(15.0f), engine::CallFunc::create([this] {
                                           // The finger appears 15 seconds into the game. The
                                           // pointer is checked at that moment because endStep2
                                           // may have cleared it meanwhile.
                                           if (m_finger) m_finger->setVisible(true);
                                       })));
}

// ---- Next

void P003::onVNextButtonClick() {
    PBase::onVNextButtonClick();
    switch (nextAction(m_mode, m_photoTaken, m_step3NextCount, m_framesShown)) {
    case NEXT_STARS:
        m_photoTaken = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::CallFunc::create([this] { hideNextButton(); })));
        showStar(m_finalStars, [] { Loading::gotoScene(GameNumber_Hub, nullptr); });
        return;
    case NEXT_FRAMES:
        // Counts 0 to 1 on this press; m_framesShown, set below, makes the following press take
        // the photo.
        ++m_step3NextCount;
        if (m_decoPicker) m_decoPicker->hide(true, true, 0, true, true);
        initStep3Tow();
        if (m_framePicker) m_framePicker->show(true, 1.0f, true);
        m_framesShown = true;
        return;
    case NEXT_PHOTO:
        ++m_step3NextCount;
        takeStep3Photo();
        return;
    case NEXT_END_STEP2:
        runEndOfStep2();
        return;
    case NEXT_NOTHING:
        return;
    }
}

void P003::takeStep3Photo() {
    // Keeps the idle voice from being started again while the photo and the stars are shown.
    m_busy = true;
    stopStandbySound();
    showGamePhoto(m_sceneJson, true);
    unscheduleHint(2);
    playAnimation(6);
    if (m_sceneJson)
        if (KXSprite* bg = m_sceneJson->getSubSprite("bg001"))
            PUtils::playParticle("particles/yellowstar.plist", bg, engine::Vec2(bg->getContentSize() / 2), 99900, -1);
    // The result is fixed at the moment of the photo and waits in m_finalStars for the next press
    // of Next.
    m_finalStars = finalStarsFor(m_step3Picks, m_litStars);
    m_photoTaken = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { showNextButton(); })));
}

void P003::runEndOfStep2() {
    hideCurTool();
    m_toolsLocked = true;
    stopMoveFingerTips();
    if (m_eraser) m_eraser->setEnabled(false, true);
    if (m_makeupPicker) {
        m_makeupPicker->setEnabled(false, true);
        m_makeupPicker->hide(true, true, 0, true, true);
    }
    unscheduleHint(1);
    unscheduleAreaRefresh();
    playAnimation(6);
    Common::sound.play("Common:090");
    PUtils::playParticle("particles/yellowstar.plist", this, engine::Vec2(m_winSize / 2), 10000, -1);
    // Blocks touches in the whole scene for the 2.6 seconds until the new layout stands.
    setEnabled(false, true);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
            Common::sound.play("Common:019");
            PUtils::playParticle("particles/complete.plist", this, engine::Vec2(m_winSize / 2), 10000, -1);
        }),
        engine::DelayTime::create(0.6f), engine::CallFunc::create([this] {
            // The order matters from here. The mode sends initSceneJson into its frame branch,
            // endStep2 detaches and retains the face, and binding it lets that branch pick it up.
            m_mode = MODE_FRAMES;
            hideNextButton();
            endStep2();
            GameSaveData::getInstance()->setm_p003Bound(m_face.get());
            initSceneJson(FRAME_LAYOUT);
            Common::sound.play("P003:007");
            initStep3();
            setEnabled(true, true);
            // The touch block stands only while a photo is taken; enabled with the rest it would
            // swallow every touch meant for the funny-face picker below it.
            if (m_touchBlockLayer) m_touchBlockLayer->setEnabled(false, true);
        })));
}

void P003::endStep2() {
    // Takes the tool away first, so m_curTool cannot point into the layout removed below.
    hideCurTool();
    unscheduleAreaRefresh();
    if (m_face) {
        // The face leaves the make-up layout without cleanup, so that its update and bindings go on
        // in the frame layout; the retain is balanced when the frame layout takes it.
        m_face->retain();
        // Has to happen before the layout is removed, or the face would be taken down along with
        // it.
        m_face->removeFromParentAndCleanup(false);
    }
    if (m_makeupPicker) m_makeupPicker->removeFromParent();
    m_makeupPicker = nullptr;
    if (m_sceneJson) m_sceneJson->removeFromParent();
    m_sceneJson = nullptr;
    // Everything else of the first layout went with it.
    m_finger = nullptr;
    // These plain pointers led into the removed layout. As nulls they make the later checks in the
    // hints and photo hooks skip them.
    m_eraser = nullptr;
    m_eraserHolder = nullptr;
    m_sponge = nullptr;
    m_foundation = nullptr;
    m_makeupCanvas = nullptr;
    m_wipeCanvas = nullptr;
    m_areaRenders.fill(nullptr);
    m_dragNode = nullptr;
    m_dragItem = nullptr;
    // The stickers stay on the face, still.
    m_wobbleQueue.clear();
    // Placed last, since the first layout's textures can be unused only after its nodes are gone.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// ---- stars, idle voice

void P003::refreshStar(int kind) {
    if (kind != 2) return;
    showNextButton();
    bool any = false;
    // Parts 0 to 3 count towards the star. A part with a higher index still shows Next but lights
    // nothing.
    for (int i = 0; i < 4; ++i) any = any || m_partUsed[static_cast<std::size_t>(i)];
    // m_star2Lit lets this star count once, however many parts are used afterwards.
    if (!any || m_star2Lit) return;
    ++m_litStars;
    m_star2Lit = true;
    if (m_starProgressBar) m_starProgressBar->lightToStar(m_litStars, true, true);
}

void P003::markPart(int mode) {
    const int index = partIndexOfMode(mode);
    if (index < 0) return;
    m_partUsed[static_cast<std::size_t>(index)] = true;
    refreshStar(2);
}

void P003::StandbySound() {
    if (m_busy) return;
    // Restarts the countdown instead of adding a second one, so repeated calls push the voice
    // back.
    stopActionByTag(IDLE_ACTION_TAG);
    auto* action = engine::Sequence::create(engine::DelayTime::create(IDLE_SECONDS), engine::CallFunc::create([this] {
                                                // If the scene is busy when the time is up, the
                                                // chain ends here; a new call to StandbySound is
                                                // needed to start it again.
                                                if (m_busy) return;
                                                TNUtils::playVoice("P003:015", 0, 0);
                                                StandbySound();
                                            }));
    action->setTag(IDLE_ACTION_TAG);
    runAction(action);
}

void P003::stopStandbySound() { stopActionByTag(IDLE_ACTION_TAG); }

// ---- face

void P003::playAnimation(int kind) {
    if (!m_face) return;
    // Cancels the follow-up of the previous animation, which would otherwise cut into the new one.
    m_face->stopAllActions();
    // The line above may also have cancelled the step that turns clicks back on after kind 2, so
    // the other kinds enable the face here.
    if (kind != 2) m_face->setEnabled(true, false);
    const bool coin = std::rand() % 2 == 0;
    switch (kind) {
    case 1: playAnimation("aniNormal"); break;
    case 2:
    case 3: {
        // A kiss or blink ignores clicks until it ends, so tapping cannot restart it over and
        // over.
        m_face->setEnabled(false, false);
        const float length = playAnimation(kind == 2 ? (coin ? "aniKiss" : "aniBlink") : "aniMake001");
        const engine::Vec2 at = m_face->getBonePosition("face") + engine::Vec2(200, -80);
        PUtils::playParticle("particles/love.plist", m_face.get(), at, 100, -1);
        // With m_faceDecoLock set, the length is 0 and clicks return almost at once.
        if (kind == 2)
            m_face->runAction(engine::Sequence::create(engine::DelayTime::create(length), engine::CallFunc::create([this] {
                                                           if (m_face) m_face->setEnabled(true, false);
                                                       })));
        else
            m_face->setEnabled(true, false);
        break;
    }
    case 4:
    case 5:
    case 6: {
        // Also ends a running repeat of kind 4 or 5, since no new follow-up is scheduled.
        if (m_faceDecoLock) break;
        const char* name = kind == 4 ? "aniBlink" : kind == 5 ? (coin ? "aniMake002" : "aniMake003")
                                                              : (coin ? "aniKiss" : "aniBlink");
        // Plays directly instead of through playAnimation(name), which would schedule a return to
        // "aniNormal". Kinds 4 and 5 repeat themselves, with kind 5 drawing anew each time; kind 6
        // plays once.
        m_face->stopAllAnimation();
        m_face->setBonesToSetupPose();
        m_face->playAnimation(name, false);
        engine::skeleton::Animation* animation = m_face->getAnimation(name);
        const float length = animation ? animation->getDuration() : 0;
        if (kind != 6)
            m_face->runAction(engine::Sequence::create(engine::DelayTime::create(length > 0 ? length : 1.0f),
                                                       engine::CallFunc::create([this, kind] { playAnimation(kind); })));
        break;
    }
    default: break;
    }
}

float P003::playAnimation(const char* name) {
    // A length of 0 tells the caller that nothing was played.
    if (m_faceDecoLock || !m_face) return 0;
    m_face->stopAllAnimation();
    // Bones the new animation does not move would otherwise keep the pose of the old one.
    m_face->setBonesToSetupPose();
    m_face->playAnimation(name, false);
    engine::skeleton::Animation* animation = m_face->getAnimation(name);
    const float length = animation ? animation->getDuration() : 0;
    // After its length an animation passes on to "aniNormal", which repeats in the same way.
    // Another name without a length waits 1 second, but an "aniNormal" of length 0 schedules
    // nothing, so it does not restart endlessly.
    if (std::string(name) != "aniNormal" || length > 0)
        m_face->runAction(engine::Sequence::create(engine::DelayTime::create(length > 0 ? length : 1.0f),
                                                   engine::CallFunc::create([this] { playAnimation(1); })));
    return length;
}

bool P003::isInFaceBox(const engine::Vec2& nodePoint) const {
    // The face's "box" slot is the hit area, so the point must be in the face's own space;
    // isWorldPointOnFace converts world points first.
    return SkeletonSlotHit::containsPoint(m_face.get(), "box", nodePoint);
}

bool P003::isWorldPointOnFace(const engine::Vec2& worldPoint) const {
    return m_face && isInFaceBox(m_face->convertToNodeSpace(worldPoint));
}

engine::Vec2 P003::boneWorld(const char* bone) const {
    return m_face ? m_face->getBoneWorldPosition(bone) : engine::Vec2::ZERO;
}

// ---- finger and hints

void P003::stopMoveFingerTips() {
    if (m_finger) m_finger->stopMoveFingerTips();
}

void P003::startMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause) {
    if (m_finger) m_finger->startMoveFingerTips(from, to, times, pause);
}

void P003::scheduleHint(int which) {
    if (which < 0 || which > 2) return;
    m_hintScheduled[which] = true;
    // Each hint has its own key and can therefore be stopped without touching the others.
    schedule([this, which](float) { updateTips(which); }, HINT_FIRST, HINT_KEYS[which]);
}

void P003::unscheduleHint(int which) {
    if (which < 0 || which > 2) return;
    m_hintScheduled[which] = false;
    unschedule(HINT_KEYS[which]);
}

bool P003::hintSource(int which, engine::Vec2& from, engine::Vec2& to) const {
    if (!m_face) return false;
    if (which == 0) {
        if (!m_sponge) return false;
        from = m_sponge->getPositionWorld();
        // The target lies 100 points below the bone: a bone at (600, 400) gives (600, 300).
        to = boneWorld("queban") - engine::Vec2(0, 100);
        return true;
    }
    if (which == 1) {
        if (!m_curTool) return false;
        // A tool that is faded to 100 or less is not a visible starting point, so the hint starts
        // from the picker.
        if (m_curTool->getOpacity() > 100) from = m_curTool->getPositionWorld();
        else if (m_makeupPicker) from = m_makeupPicker->getWorldPosition();
        else return false;
        // The cheek target is taken from the mouth's bone, 100 points to the right; lipstick uses
        // that bone itself, and the other modes use the face bone.
        to = m_mode == MODE_CHEEK ? boneWorld("kouhong") + engine::Vec2(100, 0)
             : m_mode == MODE_LIPSTICK ? boneWorld("kouhong")
                                       : boneWorld("face");
        return true;
    }
    if (!m_framePicker) return false;
    from = m_framePicker->getWorldPosition();
    to = boneWorld("face");
    return true;
}

void P003::updateTips(int which) {
    stopMoveFingerTips();
    // Drops the timer that just fired, because the next one runs at a different interval,
    // HINT_AGAIN instead of HINT_FIRST. Without a source the hint stays off until scheduleHint is
    // called.
    unscheduleHint(which);
    engine::Vec2 from, to;
    if (!hintSource(which, from, to)) return;
    startMoveFingerTips(from, to, 2, 0.5f);
    m_hintScheduled[which] = true;
    schedule([this, which](float) { updateTips(which); }, HINT_AGAIN, HINT_KEYS[which]);
}

// ---- photo hooks

void P003::hideWidgetsForPhoto() {
    if (m_mode == MODE_WIPE) {
        stopMoveFingerTips();
        // onSnapshotClosed schedules the hints again, also when the mode is MODE_WIPE.
        for (int i = 0; i < 3; ++i) unscheduleHint(i);
    }
    engine::Node* pickers[] = {m_framePicker, m_decoPicker, m_makeupPicker};
    for (engine::Node* picker : pickers)
        if (picker) picker->setVisible(false);
    if (!m_inStep3) {
        // Both photo hooks hide; the first one sees what was shown.
        if (m_finger && m_finger->isVisible()) m_fingerWasShown = true;
        if (m_pinchTip && m_pinchTip->isVisible()) m_pinchTipWasShown = true;
        engine::Node* nodes[] = {m_eraser, m_eraserHolder, m_sponge, m_foundation, m_finger, m_pinchTip.get()};
        for (engine::Node* node : nodes)
            if (node) node->setVisible(false);
    }
    if (m_curTool && m_curTool->isVisible()) {
        m_curTool->setVisible(false);
        // Set here but not cleared: the second hook finds the tool already hidden and must not
        // lose what the first one noted.
        m_curToolWasShown = true;
    }
}

void P003::onSnapshotBefore() {
    hideWidgetsForPhoto();
    PBase::onSnapshotBefore();
}

void P003::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    hideWidgetsForPhoto();
}

void P003::onSnapshotClosed() {
    // The base's hook runs once: it restores the buttons and asks for the advertisement.
    PBase::onSnapshotClosed();
    if (m_mode == MODE_WIPE)
        for (int i = 0; i < 3; ++i) scheduleHint(i);
    showWidgetsAfterPhoto();
}

void P003::showWidgetsAfterPhoto() {
    engine::Node* pickers[] = {m_framePicker, m_decoPicker, m_makeupPicker};
    for (engine::Node* picker : pickers)
        if (picker) picker->setVisible(true);
    if (!m_inStep3) {
        engine::Node* nodes[] = {m_eraser, m_eraserHolder, m_sponge, m_foundation};
        for (engine::Node* node : nodes)
            if (node) node->setVisible(true);
        // The hints come back as they were: a finger not yet shown stays for its own delay.
        if (m_finger && m_fingerWasShown) m_finger->setVisible(true);
        if (m_pinchTip && m_pinchTipWasShown) m_pinchTip->setVisible(true);
        // Cleared for the next photo, where the hiding code can just set them.
        m_fingerWasShown = m_pinchTipWasShown = false;
    }
    if (m_curTool && m_curToolWasShown) m_curTool->setVisible(true);
    m_curToolWasShown = false;
}

void P003::hideCurTool() {
    if (!m_curTool) return;
    // Removes the tool instead of making it invisible. With the pointer null, the tool hint finds
    // no source and the photo hooks pass it over.
    m_curTool->removeFromParent();
    m_curTool = nullptr;
}

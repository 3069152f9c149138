// Step 3 on the frame layout: funny faces, then picture frames; the third pick lights the third star.

#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"

#include <cstdio>
#include <cstdlib>

// Drives the last step through two pickers, the funny faces and then the picture frames. Each
// picker sends both its click and its touch-ended callback to one handler, so a tap and a drop
// count alike. Both handlers raise the same m_step3Picks, so picks made among the faces carry over
// to the frames. A handler then changes the face or the frame picture, and on the first pick from
// its picker it also brings up the Next button.
void P003::initStep3() {
    m_decoPicker = ScrollLayer::create(DIRECTION_RIGHT, "p003_dorraface", this);
    if (!m_decoPicker) return;
    m_decoPicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) { onItemDragTo(item, event); };
    m_decoPicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) { onItemDragTo(item, event); };
    m_decoPicker->m_onClose = [] {};
    m_decoPicker->updataCloseBtn();
    // The picker is shown after half a second and the sound follows three seconds later. The drag
    // hint starts right after show() because fingerTip() gives up when the picker has no parent.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                           if (m_decoPicker) m_decoPicker->show(true, 1.0f, true);
                                           fingerTip();
                                       }),
                                       engine::DelayTime::create(3.0f),
                                       engine::CallFunc::create([] { Common::sound.play("P003:014"); })));
}

void P003::initStep3Tow() {
    // A second call keeps the picker that already exists instead of stacking another one on the
    // scene.
    if (m_framePicker) return;
    m_framePicker = ScrollLayer::create(DIRECTION_RIGHT, "p003_frame", this);
    if (!m_framePicker) return;
    m_framePicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) { onItemDragBG(item, event); };
    m_framePicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) { onItemDragBG(item, event); };
    m_framePicker->m_onClose = [] {};
    m_framePicker->updataCloseBtn();
}

// Both ends of the drag are converted to the picker's node space because the finger is played on
// the picker itself. The start lies 80 units left of the picker's world position and the end is
// the frame.
void P003::fingerTip() {
    KXSprite* frame = m_sceneJson ? m_sceneJson->getSubSprite("frame") : nullptr;
    if (!m_decoPicker || !frame || !m_decoPicker->getParent()) return;
    engine::Vec2 world = m_decoPicker->getWorldPosition();
    world.x -= 80;
    const engine::Vec2 from = m_decoPicker->convertToNodeSpace(world);
    const engine::Vec2 to = m_decoPicker->convertToNodeSpace(frame->getWorldPosition());
    if (KXSprite* finger = TNTipHelper::playFingerDragTip(m_decoPicker, from, to, 6.0f, static_cast<unsigned>(-2),
                                                          [] {}, 1.5f, 5.0f))
        finger->setRotation(0);
}

void P003::stopFingerTip() {
    if (m_decoPicker) TNTipHelper::stopFingerDragTip(m_decoPicker);
}

void P003::onItemDragTo(engine::Node* node, KXTouchEvent*) {
    auto* item = dynamic_cast<KXSprite*>(node);
    if (!item) return;
    ++m_step3Picks;
    stopFingerTip();
    m_busy = true;
    stopStandbySound();
    // Testing for exactly 3 lights the star once. Two faces and one frame reach it just as three
    // faces do.
    if (m_step3Picks == 3 && m_starProgressBar) m_starProgressBar->lightToStar(3, true, true);
    if (m_face) {
        m_face->stopAllActions();
        m_faceDecoLock = true;
        char name[32];
        // The item's user tag picks the animation: tag 4 plays "aniFunnyface004" in a loop.
        std::snprintf(name, sizeof name, "aniFunnyface00%d", static_cast<int>(item->getUserTag()));
        m_face->playAnimation(name, true);
    }
    if (!m_nextShownForFaces) {
        m_nextShownForFaces = true;
        showNextButton();
    }
    if (m_decoPicker) m_decoPicker->resumeScroll(node);
    m_busy = false;
    StandbySound();
}

void P003::onItemDragBG(engine::Node* node, KXTouchEvent*) {
    auto* item = dynamic_cast<KXSprite*>(node);
    if (!item) return;
    Common::sound.play("P003:008");
    ++m_step3Picks;
    if (m_step3Picks == 3 && m_starProgressBar) m_starProgressBar->lightToStar(3, true, true);
    if (!m_nextShownForFrames) {
        m_nextShownForFrames = true;
        showNextButton();
    }
    if (m_sceneJson) {
        KXSprite* frame = m_sceneJson->getSubSprite("frame");
        // One of two particles is drawn at random. It plays at the frame, or at the middle of the
        // window when the layout has no frame.
        const char* particle = std::rand() % 2 == 1 ? "particles/bigdecoA.plist" : "particles/bigdecoB.plist";
        PUtils::playParticle(particle, m_sceneJson, frame ? frame->getPosition() : engine::Vec2(m_winSize / 2), 9990000, -1);
    }
    FrameChangeSprite(static_cast<int>(item->getUserTag()));
    if (m_framePicker) m_framePicker->resumeScroll(node);
    m_busy = true;
    stopStandbySound();
}

void P003::FrameChangeSprite(int n) {
    if (!m_sceneJson) return;
    KXSprite* frame = m_sceneJson->getSubSprite("frame");
    if (!frame) return;
    char path[96];
    // The number is padded to three digits, so 7 loads "frame/007.png" under the game folder.
    std::snprintf(path, sizeof path, "game/03_minigame/p003/frame/%03d.png", n);
    frame->loadSpriteTexture(path, false, true);
}

// Step 1: the sponge wipes the freckles off; the render of what is left is read back for the cleared share.

#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

const char* const CLEAN_PARTICLE = "particles/clean.plist";
const char* const FRECKLE_TICK = "P003::update_freckle";

// The share of blank pixels of a render, read back.
float blankShareOf(engine::RenderTexture* render) {
    if (!render) return 0;
    engine::Image* image = render->newImage(true);
    if (!image) return 0;
    const float blank = PUtils::getImgBlankspace(image);
    // newImage hands over an image that the caller owns, so it is released once the share is read.
    image->release();
    return blank;
}

} // namespace

// Draws the freckles into a render of the picture's size and shows that render in the face's
// "queban" slot. Strokes go to a separate canvas; update_freckle combines the two while the sponge
// is held.
void P003::initStep1() {
    if (!m_face || !m_sceneJson) return;
    m_freckleSprite = engine::Sprite::create(FRECKLE_FILE);
    if (!m_freckleSprite) return;
    // Flipped, as the canvas's touch drawing is below, so that strokes and freckles agree in the
    // render; change both together.
    m_freckleSprite->setFlippedY(true);
    const engine::Size size = m_freckleSprite->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    m_wipeRender = engine::RenderTexture::create(w, h);
    if (!m_wipeRender) return;
    m_wipeRender->setImmediate(true);
    m_wipeRender->beginWithClear(0, 0, 0, 0);
    m_freckleSprite->setPosition(engine::Vec2(w / 2.0f, h / 2.0f));
    m_freckleSprite->visit();
    m_wipeRender->end();
    m_face->setSlotTexture("queban", m_wipeRender->getTexture(), false);
    // Measured after the picture is drawn, because its transparent parts are blank already.
    // clearedShare is later given this start value beside the current one.
    m_freckleStartBlank = blankShareOf(m_wipeRender.get());

    m_wipeCanvas = KXCanvas::create(static_cast<float>(w), static_cast<float>(h));
    if (m_wipeCanvas) {
        m_wipeCanvas->setIgnoreAnchorPointForPosition(false);
        m_wipeCanvas->setAnchorPoint(engine::Vec2(0.4f, 0.8f));
        m_wipeCanvas->setTouchDrawFlipY(true);
        m_sceneJson->addChild(m_wipeCanvas, 100);
        if (KXPen* pen = KXPen::create(WIPE_PEN)) {
            pen->setPenOpacity(40);
            pen->setDrawStep(10);
            m_wipeCanvas->setPen(pen);
        }
        // Hidden, because its strokes reach the screen through the render.
        m_wipeCanvas->setVisible(false);
        m_face->bindNodeToBone(m_wipeCanvas, "queban", engine::Vec2::ZERO, false, 0, false, 1);
    }
    m_frecklesCleared = false;
    if (!m_sponge) return;
    m_sponge->setVisible(true);
    if (engine::Node* clean = PUtils::playParticle(CLEAN_PARTICLE, m_sponge, engine::Vec2(m_sponge->getContentSize() / 2), -1, -1)) {
        clean->setName(CLEAN_PARTICLE);
        clean->setVisible(false);
    }
    if (m_foundation) m_foundation->setVisible(true);
    engine::Vec2 world = m_sponge->getPositionWorld();
    // For a right edge at 1000 and a width of 150 this is 1000 - 100 - 10 = 890. The place is then
    // saved, and onSpongeTouchEnd sends the sponge back to it.
    world.x = m_visibleRect.getMaxX() - m_sponge->getContentSize().width / 1.5f - 10;
    m_sponge->setWorldPosition(world);
    m_sponge->saveCurrentProperties();
    if (m_foundation) {
        m_foundation->setPositionX(m_sponge->getPositionX());
        m_foundation->saveCurrentProperties();
    }
    m_sponge->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
                                                     if (!m_sponge) return;
                                                     Common::sound.play("Common:010");
                                                     const float d = PUtils::playItemBounceEffect(m_sponge, 2, 0.15f);
                                                     PUtils::playSuspenEffect(m_sponge, d);
                                                     if (m_foundation) PUtils::playSuspenEffect(m_foundation, d);
                                                     scheduleHint(0);
                                                 })));
    m_sponge->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onSpongeTouchAble(n, e); });
    m_sponge->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onSpongeTouchMove(n, e); });
    m_sponge->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onSpongeTouchEnd(n, e); });
}

// Opens the stroke, stops the idle floating, glides the sponge to the finger and sets
// update_freckle going.
bool P003::onSpongeTouchAble(engine::Node*, KXTouchEvent* event) {
    m_busy = true;
    stopStandbySound();
    Common::sound.play("Common:010");
    stopMoveFingerTips();
    if (engine::Node* clean = m_sponge->getChildByName(CLEAN_PARTICLE)) clean->setVisible(true);
    m_sponge->stopAllActions();
    if (m_foundation) {
        m_foundation->stopAllActions();
        // The floating was stopped partway, so the foundation is put back on its saved spot.
        m_foundation->setPosition(m_foundation->getSavedPosition());
    }
    if (event && event->touch) {
        if (m_wipeCanvas) m_wipeCanvas->doTouchBegan(event->touch);
        engine::Node* parent = m_sponge->getParent();
        m_sponge->runAction(engine::MoveTo::create(0.05f, parent->convertToNodeSpace(event->touch->getLocation())));
    }
    // Runs ten times a second and not with each move, since a tick reads the render's pixels back.
    // The key lets the touch end and the tick itself unschedule it.
    schedule([this](float dt) { update_freckle(dt); }, 0.1f, FRECKLE_TICK);
    unscheduleHint(0);
    playAnimation(4);
    return true;
}

bool P003::onSpongeTouchMove(engine::Node*, KXTouchEvent* event) {
    if (isWorldPointOnFace(m_sponge->getPositionWorld())) Common::sound.play("P003:005");
    // Once a tick has found the freckles cleared, the next move ends the touch and is refused, so
    // no more strokes are drawn.
    if (m_frecklesCleared) {
        if (event && event->touch) m_sponge->endThisTouch(event->touch);
        return false;
    }
    if (m_wipeCanvas && event && event->touch) m_wipeCanvas->doTouchMoved(event->touch);
    return true;
}

// Rebuilds the render from scratch: strokes first, then the freckles blended against the strokes'
// alpha. When enough is cleared it sets the flag and stops its own schedule.
void P003::update_freckle(float) {
    if (!m_wipeRender || !m_freckleSprite || !m_face) return;
    m_wipeRender->beginWithClear(0, 0, 0, 0);
    const engine::Vec2 centre(m_wipeRender->getPixelsWide() / 2.0f, m_wipeRender->getPixelsHigh() / 2.0f);
    if (m_wipeCanvas && m_wipeCanvas->getCanvasSprite()) {
        engine::Sprite* strokes = m_wipeCanvas->getCanvasSprite();
        // The canvas's sprite is moved to the render's centre just for this drawing and then put
        // back, since it still belongs to the canvas.
        const engine::Vec2 saved = strokes->getPosition();
        strokes->setPosition(centre);
        strokes->visit();
        strokes->setPosition(saved);
    }
    m_freckleSprite->setPosition(centre);
    // The freckles are multiplied by 1 minus the alpha already there, and what was there by 0.
    // Under a stroke of alpha 0.25 they keep 75 percent, under a full stroke nothing, and the
    // strokes themselves do not show. Drawing the freckles first would break this.
    m_freckleSprite->setBlendFunc({GL_ONE_MINUS_DST_ALPHA, GL_ZERO});
    m_freckleSprite->visit();
    m_wipeRender->end();
    m_face->setSlotTexture("queban", m_wipeRender->getTexture(), false);
    if (isFreckleClear()) {
        m_frecklesCleared = true;
        unschedule(FRECKLE_TICK);
    }
}

// Reads the render back on each call, so it is costly to call often.
float P003::currentClearedShare() {
    if (!m_wipeRender) return 0;
    return clearedShare(blankShareOf(m_wipeRender.get()), m_freckleStartBlank);
}

bool P003::isFreckleClear() { return currentClearedShare() >= CLEAR_SHARE; }

// Closes the stroke and sends the sponge home, disabled, in half a second. If a tick has found the
// freckles cleared, the end of the glide lights the burst and ends the step; otherwise it enables
// the sponge again.
void P003::onSpongeTouchEnd(engine::Node*, KXTouchEvent* event) {
    scheduleHint(0);
    unschedule(FRECKLE_TICK);
    if (engine::Node* clean = m_sponge->getChildByName(CLEAN_PARTICLE)) clean->setVisible(false);
    if (m_wipeCanvas && event && event->touch) m_wipeCanvas->doTouchEnded(event->touch);
    m_sponge->setEnabled(false, true);
    m_sponge->stopAllActions();
    engine::FiniteTimeAction* after = engine::CallFunc::create([this] {
        if (m_sponge) m_sponge->setEnabled(true, false);
    });
    PUtils::playSuspenEffect(m_sponge, 1.0f);
    if (m_foundation) PUtils::playSuspenEffect(m_foundation, 1.0f);
    if (m_frecklesCleared) {
        stopMoveFingerTips();
        unscheduleHint(0);
        ++m_litStars;
        if (m_starProgressBar) m_starProgressBar->lightToStar(m_litStars, true, true);
        after = engine::CallFunc::create([this] {
            if (m_sceneJson)
                if (engine::ParticleSystem* burst = m_sceneJson->getSubParticle("burst")) burst->resetSystem();
            if (m_sponge) m_sponge->setPositionX(m_sponge->getPositionX() + 9999);
            if (m_foundation) m_foundation->setPositionX(m_foundation->getPositionX() + 9999);
            StandbySound();
            endStep1();
        });
    }
    m_sponge->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, m_sponge->getSavedPosition()), after));
    m_busy = false;
    playAnimation(1);
}

void P003::endStep1() {
    // The mode moves on at once, so a second call does nothing and step 2 is not set up twice from
    // here.
    if (m_mode != MODE_WIPE) return;
    m_mode = MODE_WIPED;
    unscheduleHint(0);
    if (m_sponge) {
        m_sponge->setEnabled(false, true);
        m_sponge->stopAllActions();
        m_sponge->runAction(engine::FadeOut::create(0.5f));
        // The node fades out in the scene while the pointer is cleared, so the null checks
        // elsewhere treat the sponge as gone.
        m_sponge = nullptr;
    }
    if (m_foundation) {
        m_foundation->stopAllActions();
        m_foundation->runAction(engine::FadeOut::create(0.5f));
        m_foundation = nullptr;
    }
    // The slot was given the render's texture, so it is cleared before m_wipeRender is dropped
    // below.
    if (m_face) m_face->clearSlotTexture("queban");
    if (m_wipeCanvas) {
        // Unbound from the bone before removal, so the face keeps no link to a canvas that is
        // gone.
        if (m_face) m_face->removeBindNode(m_wipeCanvas);
        m_wipeCanvas->removeFromParentAndCleanup(true);
        m_wipeCanvas = nullptr;
    }
    // Both references go before the purge, so that the textures they held can count as unused.
    m_freckleSprite = nullptr;
    m_wipeRender = nullptr;
    engine::TextureCache::getInstance()->removeUnusedTextures();
    initStep2();
}

/*
 * Runs a single nail: its picture, paint canvas, decoration, gloss, and the two shrinking rings
 * that hint it can be tapped. m_nailState decides what it reacts to: Idle accepts a tap, Color and
 * Pattern do work each frame, and Other is set while a different nail is being worked on. Picking
 * a nail posts SHOW_SINGLE_NAIL, through which the other nails learn to stand back. The parts take
 * their size from the nail picture, so init and changeNewStyleNail set the size first and then
 * build the layers, the read-back image used for hit tests, and the gloss.
 */
#include "game/scenes/beauty/nails/NailLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/items/ScrollItemTemplate.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/scenes/beauty/nails/NailNumber.h"
#include "game/widgets/ScrollBaseLayer.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

namespace {

constexpr float RING_SCREEN_SCALE = 1.5f;
constexpr std::uint8_t RING_OPACITY = 200;
// The rings alternate, so the same ring restarts every 1.8 seconds, while one run takes 1.3. A gap
// below 0.65 would cut a ring off before it ends.
constexpr float RING_GAP = 0.9f;
constexpr float RING_REST = 3.0f;
constexpr float FIRST_RING_DELAY = 1.5f;

} // namespace

NailLayer* NailLayer::create(KXSprite* nailSprite) {
    auto* nail = new (std::nothrow) NailLayer();
    if (nail && nail->init(nailSprite)) {
        nail->autorelease();
        return nail;
    }
    delete nail;
    return nullptr;
}

NailLayer::NailLayer() = default;

// The read-back image is owned by hand: initImage releases the one it replaces, and the last one
// is released here.
NailLayer::~NailLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_nailImage) m_nailImage->release();
}

bool NailLayer::init(KXSprite* nailSprite) {
    if (!nailSprite || !KXLayer::init()) return false;
    const engine::Size size = nailSprite->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setIgnoreAnchorPointForPosition(false);
    setScaleX(nailSprite->getScaleX());
    setScaleY(nailSprite->getScaleY());
    setPosition(nailSprite->getPosition());
    setRotation(nailSprite->getRotation());

    m_nailSprite = dynamic_cast<KXSprite*>(nailSprite->clone(false, true));
    if (!m_nailSprite) return false;
    // The layer has already taken over the scale, rotation and position of the source sprite. The
    // copy inside is set back to neutral, or they would apply twice: a scale of 0.8 would show as
    // 0.64.
    m_nailSprite->setScale(1.0f);
    m_nailSprite->setRotation(0.0f);
    m_nailSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_nailSprite->setPosition(size.width / 2, 0);
    addChild(m_nailSprite, 80);

    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
    setOnClick([this](engine::Node* node, KXTouchEvent* event) { onClickNailSprite(node, event); });

    initDecorLayer();
    initCanvasLayer();
    initImage();
    scheduleUpdate();
    initNailTips();
    initNailHighRight();
    PUtils::playParticelFromNodeCenter("nail.plist", this, 9999, -1);
    return true;
}

// Observing only between onEnter and onExit keeps a nail that is off the stage from changing state
// when another is picked.
void NailLayer::onEnter() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* payload) { onShowSingleNailNotification(payload); }, SHOW_SINGLE_NAIL);
    KXLayer::onEnter();
}

void NailLayer::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    startplayCircleAni(FIRST_RING_DELAY);
}

void NailLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, SHOW_SINGLE_NAIL);
    KXLayer::onExit();
}

// Colour is worked on only while a touch is drawing, pattern on each frame; the other states do
// nothing here.
void NailLayer::update(float dt) {
    KXLayer::update(dt);
    if (m_nailState == NailState_Color) {
        if (m_nailCanvas && m_nailCanvas->isTouchDrawing()) visitColor();
    } else if (m_nailState == NailState_Pattern) {
        visitPattern();
    }
}

// ---- selection

void NailLayer::onClickNailSprite(engine::Node*, KXTouchEvent* event) {
    if (m_nailState == NailState_Idle) doEventClickNormalNailCallBack(this, event);
}

void NailLayer::doEventClickNormalNailCallBack(engine::Node* node, KXTouchEvent* event) {
    // Keeps the nail alive to the end of the method, even if the callback drops the last other
    // reference to it.
    engine::RefPtr<NailLayer> self(this);
    stopplayCircleAni();
    if (m_clickNormalNailCallBack) m_clickNormalNailCallBack(node, event);
    m_nailState = NailState_Color;
    m_isDrawed = true;
    m_isDrawingEach = true;
    // Posted to this nail as well, but its own number matches, so it stays in Color while the
    // others move to Other.
    engine::NotificationCenter::getInstance()->postNotification(SHOW_SINGLE_NAIL, NailNumber::create(m_nailNo));
}

void NailLayer::onShowSingleNailNotification(engine::Ref* payload) {
    stopplayCircleAni();
    auto* number = dynamic_cast<NailNumber*>(payload);
    if (number && number->getValue() != m_nailNo) m_nailState = NailState_Other;
}

// ---- circle hint

void NailLayer::initNailTips() {
    const engine::Size size = getContentSize();
    KXSprite** rings[] = {&m_circleSpriteA, &m_circleSpriteB};
    int z = 900;
    // Dividing by the layer's scale cancels it: on a nail scaled to 0.5 the ring gets 3.0 and
    // appears at 1.5. The properties are saved after scale and opacity are set, because
    // runCircleScaleAction starts each run from the saved values.
    for (KXSprite** ring : rings) {
        *ring = KXSprite::create(RING_FILE, true);
        if (*ring) {
            (*ring)->setPosition(size.width / 2, size.height / 2);
            (*ring)->setOpacity(RING_OPACITY);
            (*ring)->setVisible(false);
            (*ring)->setScaleX(RING_SCREEN_SCALE / getScaleX());
            (*ring)->setScaleY(RING_SCREEN_SCALE / getScaleY());
            (*ring)->saveCurrentProperties();
            addChild(*ring, z);
        }
        ++z;
    }
    initPictureSprites();
}

void NailLayer::startplayCircleAni(float delay) {
    // A nail that has been picked needs no hint, so calls made for all nails at once pass it by.
    if (m_isDrawed) return;
    // Stops the earlier cycle first; otherwise a repeated call would leave two running side by
    // side.
    stopActionByTag(RING_TAG);
    auto ringA = [this] { runCircleScaleAction(m_circleSpriteA); };
    auto ringB = [this] { runCircleScaleAction(m_circleSpriteB); };
    // The starting delay lies inside the loop and returns on each round. With a delay of 1.5, a
    // round lasts 1.5 + 5 * 0.9 + 3.0 = 9 seconds and shows six rings.
    auto* cycle = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create(ringA), engine::DelayTime::create(RING_GAP),
        engine::CallFunc::create(ringB), engine::DelayTime::create(RING_GAP), engine::CallFunc::create(ringA),
        engine::DelayTime::create(RING_GAP), engine::CallFunc::create(ringB), engine::DelayTime::create(RING_GAP),
        engine::CallFunc::create(ringA), engine::DelayTime::create(RING_GAP), engine::CallFunc::create(ringB),
        engine::DelayTime::create(RING_REST));
    engine::Action* forever = engine::RepeatForever::create(cycle);
    forever->setTag(RING_TAG);
    runAction(forever);
}

void NailLayer::runCircleScaleAction(KXSprite* ring) {
    if (!ring) return;
    ring->stopAllActions();
    ring->setOpacity(0);
    ring->setVisible(true);
    ring->restoreSavedScale(0);
    const float sx = ring->getSavedScaleX(), sy = ring->getSavedScaleY();
    const float opacity = ring->getSavedOpacity();
    // Shrinking and fading run together and both end after 1.3 seconds. From a saved opacity of
    // 200 the ring rises to about 140, then sinks to about 20 as it shrinks to a hundredth of its
    // size.
    ring->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(1.2f, 0.01f * sx, 0.01f * sy)),
        engine::Sequence::create(engine::DelayTime::create(0.1f),
                                 engine::FadeTo::create(0.3f, static_cast<std::uint8_t>(0.7f * opacity)),
                                 engine::FadeTo::create(0.9f, static_cast<std::uint8_t>(0.1f * opacity)))));
}

void NailLayer::stopplayCircleAni() {
    stopActionByTag(RING_TAG);
    for (KXSprite* ring : {m_circleSpriteA, m_circleSpriteB}) {
        if (!ring) continue;
        ring->stopAllActions();
        ring->setVisible(false);
    }
}

// ---- hit tests

bool NailLayer::isWorldPointOnNail(const engine::Vec2& world) const {
    if (!m_nailSprite) return false;
    // The box is a quick first test. Around a turned nail it also covers empty corners, so the
    // pixel under the point decides.
    if (!KXUtils::calculateAABBInWorld(m_nailSprite).containsPoint(world)) return false;
    return !PUtils::getPointImageIsTransparent(m_nailImage, m_nailSprite->convertToNodeSpace(world));
}

// Tests the node's position, not the touch point. With useNodeItself false the node's drag node is
// tested instead, and having none counts as a miss.
bool NailLayer::JudgeAarea(engine::Node* node, KXTouchEvent*, bool useNodeItself) {
    if (!node) return false;
    engine::Node* tested = node;
    if (!useNodeItself) {
        tested = ScrollBaseLayer::dragNodeOf(node);
        if (!tested) return false;
    }
    KXBase* testedBase = KXBase::convertToKXBase(tested);
    engine::Vec2 world = tested->getPosition();
    if (testedBase) {
        world = testedBase->getPositionWorld();
    } else if (tested->getParent()) {
        world = tested->getWorldPosition();
    }
    return isWorldPointOnNail(world);
}

// ---- style and gloss

void NailLayer::changeNewStyleNail(int styleNo) {
    // Choosing the current style plays the effect but skips the rebuild of canvas and decoration.
    if (styleNo == m_nailStyleNo) {
        PUtils::playParticelFromNodeCenter("nailchange.plist", this, 10, -1);
        return;
    }
    const ScrollItemTemplate* row =
        ConfigDataTemplate<ScrollItemTemplate>::row(KXUtils::stringAddInt("P004_style_", styleNo, 3));
    // Returns before m_nailStyleNo changes, so an unknown style leaves the number and the picture
    // in agreement.
    if (!row || row->imagePath.empty()) return;
    m_nailStyleNo = styleNo;
    m_nailSprite->loadSpriteTexture(row->imagePath, false, true);
    m_styleImagePath = row->imagePath;

    // The new picture may differ in size, so the layer size, sprite position and touch area are
    // renewed before the parts that depend on them are rebuilt.
    const engine::Size size = m_nailSprite->getContentSize();
    setContentSize(size);
    m_nailSprite->setPosition(size.width / 2, 0);
    setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);

    initDecorLayer();
    initCanvasLayer();
    initImage();
    initNailHighRight();
    placePictureSprites();
    PUtils::playParticelFromNodeCenter("nailchange.plist", this, 10, -1);
}

void NailLayer::initImage() {
    if (m_nailImage) {
        m_nailImage->release();
        m_nailImage = nullptr;
    }
    const engine::Size size = m_nailSprite->getContentSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // A picture under one pixel either way gets no image, and m_nailImage stays null.
    if (width < 1 || height < 1) return;
    // A temporary target: only the read-back stays.
    engine::RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(width, height));
    if (!target) return;
    const engine::Vec2 position = m_nailSprite->getPosition();
    target->beginWithClear(0, 0, 0, 0);
    // The sprite's anchor is bottom centre, so this position fits it exactly into the target. Its
    // real position is put back after drawing.
    m_nailSprite->setPosition(size.width / 2, 0);
    m_nailSprite->visit();
    target->end();
    // Visiting only queues the drawing; it has to be carried out before newImage() reads the
    // pixels.
    renderNow();
    m_nailSprite->setPosition(position);
    m_nailImage = target->newImage(true);
}

void NailLayer::initNailHighRight() {
    if (m_highLightSprite) m_highLightSprite->removeFromParentAndCleanup(true);
    m_highLightSprite = nullptr;
    const engine::Size size = getContentSize();
    m_glossRender = remakeRender(m_glossRender, size, 450, false, -1, true);
    m_highLightSprite = KXSprite::create(GLOSS_FILE, true);
    if (m_highLightSprite) {
        m_highLightSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        m_highLightSprite->setPosition(size.width / 2, 0);
        m_highLightSprite->setVisible(false);
        // The gloss is multiplied by the alpha already in the target and replaces what was there:
        // where that alpha is 0 nothing shows, at 0.5 half the gloss does. This keeps it within
        // the masked shape.
        m_highLightSprite->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
        addChild(m_highLightSprite, 450);
    }
    if (m_highLightSprite) {
        drawMasked(m_glossRender, m_highLightSprite, nullptr);
    } else if (m_glossRender) {
        // Without a gloss picture the target is emptied, so no earlier gloss remains in it.
        m_glossRender->clear(0, 0, 0, 0);
        renderNow();
    }
}

// Carries out the queued drawing at once instead of at the end of the frame, for callers that need
// the target's content straight away.
void NailLayer::renderNow() {
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
}

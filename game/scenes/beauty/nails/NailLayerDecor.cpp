/*
 * Puts stickers on the nail, lets a finger drag them, throws them off and copies them to another
 * nail. A tap or drop from the picker goes through placeSticker, which adds the sprite to the
 * sticker layer, then initDecorSpriteEvent, which hooks up touch and appends it to m_decorations.
 * That list says which stickers belong to the nail; the layer may hold more, since a thrown
 * sticker leaves the list before its flight. initDecorLayer has to run first, because without its
 * layer no sticker is placed. The shared counter m_maxdecorZorder puts the newest or last dropped
 * sticker on top.
 */
#include "game/scenes/beauty/nails/NailLayer.h"

#include "game/common/Common.h"
#include "game/common/GameNumber.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/widgets/ScrollBaseLayer.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/image/Image.h"

namespace {

constexpr int DECOR_LAYER_Z = 500;
constexpr int DECOR_HAND_LAYER_Z = 600;
constexpr int DRAGGED_Z = 20000;
constexpr float PINCH_HINT_PAUSE = 2.0f;

// The middle anchor at half the size puts the layer's lower left corner on the parent's origin: a
// 200 by 300 layer sits at (100, 150) and starts at (0, 0). Nail coordinates therefore serve as
// layer coordinates unchanged.
KXLayer* makeOverlay(engine::Node* parent, const engine::Size& size, int z) {
    KXLayer* layer = KXLayer::create();
    if (!layer) return nullptr;
    layer->setContentSize(size);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(size.width / 2, size.height / 2);
    parent->addChild(layer, z);
    return layer;
}

} // namespace

void NailLayer::initDecorLayer() {
    if (m_decorLayer) m_decorLayer->removeFromParentAndCleanup(true);
    m_decorations.clear();
    const engine::Size size = getContentSize();
    m_decorLayer = makeOverlay(this, size, DECOR_LAYER_Z);
    // The finger hint's layer follows the nail's size; the hint in it stays.
    if (m_decorLayerHand) {
        m_decorLayerHand->setContentSize(size);
        m_decorLayerHand->setPosition(size.width / 2, size.height / 2);
    } else {
        m_decorLayerHand = makeOverlay(this, size, DECOR_HAND_LAYER_Z);
    }
}

void NailLayer::cleanDecorLayerStack() {
    m_maxdecorZorder = 0;
    if (m_decorLayer) m_decorLayer->removeAllChildrenWithCleanup(true);
    m_decorations.clear();
}

void NailLayer::addDecorSpriteIntoLayer(DecorSprite* sticker) {
    if (!sticker || !m_decorLayer || m_decorations.size() >= MAX_DECORATIONS) return;
    m_decorLayer->addChild(sticker, m_maxdecorZorder++);
    initDecorSpriteEvent(sticker);
}

// Callers check MAX_DECORATIONS beforehand, as this appends without a test, and should pass a
// sticker once. The handlers capture this nail, so a copy meant for another nail must be
// registered through that nail.
void NailLayer::initDecorSpriteEvent(DecorSprite* sticker) {
    if (!sticker) return;
    sticker->setMoveAble(true);
    sticker->setTouchSwallowsTouches(true);
    sticker->noClickMoveEffect();
    sticker->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return onDecorSpriteTouchAble(node, event); });
    sticker->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { onDecorSpriteTouchEnded(node, event); });
    m_decorations.pushBack(sticker);
    // Tests for exactly three, so the sound plays again whenever the list shrinks and grows back
    // to three.
    if (m_decorations.size() == 3) Common::sound.play("P004:016");
}

// Refuses the touch while m_decorationBtm is set. Otherwise running actions are stopped first, so
// that a wave still playing does not work against the drag.
bool NailLayer::onDecorSpriteTouchAble(engine::Node* sticker, KXTouchEvent*) {
    if (m_decorationBtm || !sticker) return false;
    sticker->stopAllActions();
    if (KXBase* base = KXBase::convertToKXBase(sticker)) base->restoreSavedRotation(0.2f);
    sticker->setLocalZOrder(DRAGGED_Z);
    return true;
}

void NailLayer::onDecorSpriteTouchEnded(engine::Node* sticker, KXTouchEvent*) {
    KXBase* base = KXBase::convertToKXBase(sticker);
    if (!base) return;
    if (isWorldPointOnNail(base->getPositionWorld())) {
        Common::sound.play("P008:017");
        playNodeWaveAction(sticker);
        sticker->setLocalZOrder(m_maxdecorZorder++);
        return;
    }
    // Erasing drops the list's reference, so this one keeps the sticker alive until the throw has
    // started.
    engine::RefPtr<engine::Node> hold(sticker);
    if (auto* decor = dynamic_cast<DecorSprite*>(sticker)) m_decorations.eraseObject(decor);
    throwDecoration(sticker);
}

void NailLayer::throwDecoration(engine::Node* sticker) {
    // No finger catches it in its flight: it has left the list for good.
    if (KXBase* base = KXBase::convertToKXBase(sticker)) base->setEnabled(false, true);
    const engine::Size size = getContentSize();
    // Points from the nail's centre to the sticker, so it flies outwards: on a 200 by 300 nail a
    // sticker at (160, 150) gets the velocity (60, 0).
    const engine::Vec2 velocity = sticker->getPosition() - engine::Vec2(size.width / 2, size.height / 2);
    TNActionHelper::playThrowAction(sticker, velocity, THROW_TIME);
}

std::string NailLayer::decorFileForItem(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    const int number = base ? static_cast<int>(base->getUserTag()) : 0;
    return KXUtils::stringAddInt(DECO_FOLDER, number, 3) + ".png";
}

bool NailLayer::isNailPointOpaque(const engine::Vec2& pointInNail) const {
    const engine::Vec2 world = convertToWorldSpace(pointInNail);
    return !PUtils::getPointImageIsTransparent(m_nailImage, m_nailSprite->convertToNodeSpace(world));
}

// Takes the sprite's position as the bottom middle of the picture. For a 170 by 270 picture at
// (85, 0), x and y start at 35 and get random offsets from ranges of 100 and 200. A spot on a
// transparent pixel is drawn again, up to 64 tries in all; after that the nail's centre is
// returned without a test.
engine::Vec2 NailLayer::randomDecorSpot() {
    const engine::Size size = m_nailSprite->getContentSize();
    const engine::Vec2 bottom = m_nailSprite->getPosition();
    const int rangeX = static_cast<int>(size.width - 2 * DECOR_MARGIN);
    const int rangeY = static_cast<int>(size.height - 2 * DECOR_MARGIN);
    for (int i = 0; i < DECOR_SPOT_TRIES; ++i) {
        const float x = bottom.x - size.width / 2 + DECOR_MARGIN + (rangeX > 0 ? KXUtils::randomInt(rangeX) : 0);
        const float y = bottom.y + DECOR_MARGIN + (rangeY > 0 ? KXUtils::randomInt(rangeY) : 0);
        const engine::Vec2 spot(x, y);
        if (isNailPointOpaque(spot)) return spot;
    }
    return engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

// Adds the sticker to the layer but not to m_decorations; the caller must follow with
// initDecorSpriteEvent, which also turns moving back on.
DecorSprite* NailLayer::placeSticker(engine::Node* item, const engine::Vec2& spot, KXBase* scaleSource) {
    DecorSprite* sticker = DecorSprite::create(decorFileForItem(item));
    if (!sticker || !m_decorLayer) return nullptr;
    const engine::Vec2 scale = (scaleSource ? scaleSource : sticker)->getScaleInNode(m_decorLayer);
    sticker->setMoveAble(false);
    sticker->setPosition(spot);
    sticker->setRotation(0);
    sticker->setScaleX(scale.x);
    sticker->setScaleY(scale.y);
    // Saved while the sticker still has the measured scale; the displayed scale becomes 1 after it
    // has joined the layer.
    sticker->saveCurrentProperties();
    m_decorLayer->addChild(sticker, m_maxdecorZorder++);
    sticker->setScale(1.0f);
    sticker->setZoomAble(true, false);
    sticker->setRotateAble(true, false);
    return sticker;
}

void NailLayer::showPinchHint(engine::Node* item) {
    // The kept reference makes this a one-time hint for the nail.
    if (m_fingerPinchTip || !m_decorLayerHand || !item) return;
    m_fingerPinchTip = TNTipHelper::playFingerPinchTip(GameNumber_Nail, m_decorLayerHand, item->getPosition(),
                                                       PINCH_HINT_PAUSE);
}

void NailLayer::onClickScrollDecorItem(engine::Node* item, KXTouchEvent*, ScrollDoubleLayer*) {
    if (!item || m_decorations.size() >= MAX_DECORATIONS) return;
    const engine::Vec2 spot = randomDecorSpot();
    Common::sound.play("P004:013");
    DecorSprite* sticker = placeSticker(item, spot, nullptr);
    if (!sticker) return;
    showPinchHint(item);
    initDecorSpriteEvent(sticker);
    playParticleWithDecor(sticker);
    m_isCompletedDraw = true;
}

void NailLayer::onScrollDecorCollisonEndedEvent(engine::Node* item, KXTouchEvent*, ScrollDoubleLayer*) {
    if (!item || m_decorations.size() >= MAX_DECORATIONS) return;
    KXBase* copyBase = KXBase::convertToKXBase(ScrollBaseLayer::dragNodeOf(item));
    if (!copyBase || !m_decorLayer) return;
    copyBase->followNode(nullptr, engine::Vec2::ZERO, true, true);
    const engine::Vec2 spot = copyBase->getPositionInNode(this);
    engine::RefPtr<DecorSprite> sticker(placeSticker(item, spot, copyBase));
    if (!sticker) return;
    showPinchHint(item);
    Common::sound.play("P004:013");
    initDecorSpriteEvent(sticker.get());
    playParticleWithDecor(sticker.get());
    m_isCompletedDraw = true;
}

bool NailLayer::onScrollDecorMovingCollision(engine::Node* item, KXTouchEvent* event, ScrollDoubleLayer*) {
    // False makes the test use the drag copy rather than the picker item itself.
    return JudgeAarea(item, event, false);
}

void NailLayer::playParticleWithDecor(engine::Node* sticker) {
    if (!sticker) return;
    PUtils::playParticleForThreeFile("naildeco001.plist", "naildeco002.plist", "naildeco003.plist", this,
                                     sticker->getPosition(), 5000, -1);
    playNodeWaveAction(sticker);
}

void NailLayer::playNodeWaveAction(engine::Node* sticker) { PUtils::playNodeWaveEffect(sticker, 1); }

void NailLayer::RemoveDecoration(engine::Node*) {
    if (m_decorations.empty()) return;
    engine::RefPtr<DecorSprite> last(m_decorations.back());
    m_decorations.popBack();
    throwDecoration(last.get());
}

float NailLayer::PopSpriteVector() {
    // Counted before the loop empties the list. The throws all start in this call, yet the result
    // grows with the count: three stickers give 3.6 s.
    const std::size_t count = m_decorations.size();
    while (!m_decorations.empty()) RemoveDecoration(nullptr);
    return THROW_TIME * static_cast<float>(count);
}

// Empties the other nail first, even when this one has no stickers to give.
void NailLayer::cloneDecorToNode(NailLayer* other) {
    if (!other || other == this) return;
    other->cleanDecorLayerStack();
    if (m_decorations.empty()) return;
    const engine::Size from = getContentSize();
    const engine::Size to = other->getContentSize();
    if (from.width <= 0 || from.height <= 0) return;
    // The list, not the layer: stickers flying away are still children for the length of their throw.
    const engine::RefVector<DecorSprite*> stickers = m_decorations;
    for (DecorSprite* sticker : stickers) {
        // Scales by the size ratio: (50, 100) on a 100 by 200 nail becomes (100, 150) on one of
        // 200 by 300.
        const engine::Vec2 p(sticker->getPositionX() / from.width * to.width,
                             sticker->getPositionY() / from.height * to.height);
        if (PUtils::getPointImageIsTransparent(other->m_nailImage, p) || !sticker->isEnabled()) continue;
        auto* copy = dynamic_cast<DecorSprite*>(sticker->clone(false, true));
        if (!copy) continue;
        copy->setPosition(p);
        other->addDecorSpriteIntoLayer(copy);
    }
}

void NailLayer::setFingerVisi(bool visible) {
    if (m_fingerPinchTip) m_fingerPinchTip->setVisible(visible);
}

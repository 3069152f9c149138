// Step 2: stickers on the face. They sit on a layer that follows the face bone, can be moved, pinched and
// turned, are thrown away when let go off the face, and wobble one after the other when let go on it.

#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/GameNumber.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/shell/SceneState.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

namespace {

constexpr float LAYER_W = 420, LAYER_H = 460;
constexpr float THROW_TIME = 1.2f;

} // namespace

// Builds the layer once: a second call, or one without a face, does nothing. addPaster refuses
// stickers until the layer exists.
void P003::initPasterLayer() {
    if (m_pasterLayer || !m_face) return;
    m_pasterLayer = KXLayer::create();
    if (!m_pasterLayer) return;
    m_pasterLayer->setContentSize(engine::Size(LAYER_W, LAYER_H));
    m_face->addChild(m_pasterLayer, 10);
    // Half of each side is taken off so that the middle of the layer lies 15 right of and 30 below
    // the bone: (15 - 210, -30 - 230) = (-195, -260).
    m_face->bindNodeToBone(m_pasterLayer, "face", engine::Vec2(15 - LAYER_W / 2, -30 - LAYER_H / 2), false, 0, false, 1);
    m_face->update(0);
}

// Draws points in the layer until one falls inside the face, at most RANDOM_PLACE_TRIES times, and
// answers in layer coordinates, as addPaster needs. A layer without size skips the draws and gets
// the bone's position.
engine::Vec2 P003::getRandomPostion() {
    if (m_pasterLayer && m_face) {
        const int w = static_cast<int>(m_pasterLayer->getContentSize().width);
        const int h = static_cast<int>(m_pasterLayer->getContentSize().height);
        for (int i = 0; i < RANDOM_PLACE_TRIES && w > 0 && h > 0; ++i) {
            const engine::Vec2 p(static_cast<float>(KXUtils::randomInt(w)), static_cast<float>(KXUtils::randomInt(h)));
            if (isInFaceBox(m_face->convertToNodeSpace(m_pasterLayer->convertToWorldSpace(p)))) return p;
        }
        // The face polygon and the layer do not meet: the face bone.
        return m_pasterLayer->convertToNodeSpace(m_face->getBoneWorldPosition("face"));
    }
    return engine::Vec2::ZERO;
}

// The sticker lands at the finger: the face takes it where it would keep it let go.
bool P003::isDropOnFace(const engine::Vec2& worldPoint) const { return isWorldPointOnFace(worldPoint); }

// Makes a sticker for a tapped item (atRandom, point ignored) or a dropped one (point in layer
// coordinates). Returns null at the limit, without the layer, or when the picture gives no sprite.
DecorSprite* P003::addPaster(KXSprite* item, bool atRandom, const engine::Vec2& point) {
    if (m_pasterCount >= MAX_PASTERS || !m_pasterLayer) return nullptr;
    Common::sound.play("P003:012");
    char path[96];
    std::snprintf(path, sizeof path, PASTER_PICTURE, item ? static_cast<int>(item->getUserTag()) : 0);
    DecorSprite* sticker = DecorSprite::create(path);
    // Only a sticker that exists takes a place under the limit.
    if (!sticker) return nullptr;
    ++m_pasterCount;
    if (m_curTool) m_curTool->setEnabled(false, true);
    // A reference, so the flip below is kept in the scene state and successive stickers alternate
    // between the two particle files.
    bool& toggle = sceneState().m_pasterParticleToggle;
    PUtils::playParticle(toggle ? "particles/naildeco001.plist" : "particles/deco001.plist", sticker,
                         engine::Vec2(sticker->getContentSize() / 2), 0, -1);
    toggle = !toggle;
    TNActionHelper::playClockSwingAction(sticker, 0.8f, 1);
    sticker->setEffect(false);
    sticker->noClickMoveEffect();
    sticker->setPosition(atRandom ? getRandomPostion() : point);
    sticker->saveCurrentProperties();
    sticker->setMoveAble(true);
    sticker->setTouchSwallowsTouches(true);
    sticker->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onPasterTouchAble(n, e); });
    sticker->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onPasterTouchMove(n, e); });
    sticker->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onPasterTouchEnd(n, e); });
    ++m_pasterTagCounter;
    m_pasters.pushBack(sticker);
    // The counter rises first, so the new sticker lies above the earlier ones: with a top of 3 it
    // gets 4, as z order and as tag.
    ++m_pasterTopZ;
    m_pasterLayer->addChild(sticker, m_pasterTopZ, m_pasterTopZ);
    sticker->setZoomAble(true, false);
    sticker->setRotateAble(true, false);
    // The tip is made once. Its place comes from the sticker's world position, so the sticker must
    // already be in the layer.
    if (!m_pinchTip && m_sceneJson)
        m_pinchTip = TNTipHelper::playFingerPinchTip(GameNumber_Makeup, m_sceneJson, m_sceneJson->convertToNodeSpace(
                                                                                       sticker->getPositionWorld()), 2);
    return sticker;
}

bool P003::onPasterTouchAble(engine::Node* node, KXTouchEvent*) {
    if (m_mode == MODE_FRAMES || !node) return false;
    m_busy = true;
    stopStandbySound();
    // With a top of 5, a sticker at 3 moves to 6; touched again it stays at 6, so the counter does
    // not climb without need.
    if (node->getLocalZOrder() < m_pasterTopZ) node->setLocalZOrder(++m_pasterTopZ);
    Common::sound.play("Common:010");
    return true;
}

bool P003::onPasterTouchMove(engine::Node*, KXTouchEvent*) { return true; }

// The sticker's own place, not the finger's, decides: on the face it joins the wobble queue, off
// it the sticker is counted off and thrown. The contains check keeps one already taken out from
// being counted twice.
void P003::onPasterTouchEnd(engine::Node* node, KXTouchEvent*) {
    auto* sticker = dynamic_cast<DecorSprite*>(node);
    if (sticker) {
        if (isWorldPointOnFace(sticker->getPositionWorld())) {
            runLittleDecoAction(sticker);
        } else if (m_pasters.contains(sticker)) {
            engine::RefPtr<DecorSprite> hold(sticker);
            m_pasters.eraseObject(sticker);
            if (m_pasterCount > 0) --m_pasterCount;
            throwPaster(sticker);
        }
    }
    m_busy = false;
    StandbySound();
}

// Callers take the sticker out of m_pasters and lower the count first; this part handles the
// wobble queue and the flight.
void P003::throwPaster(DecorSprite* sticker) {
    if (!sticker) return;
    engine::RefPtr<DecorSprite> hold(sticker);
    // A thrown sticker leaves the wobble queue, so the stickers after it still get their turn.
    sticker->stopActionByTag(WOBBLE_TAG);
    sticker->setEnabled(false, true);
    ereaseDecoFromVector(sticker);
    // A sticker right of the screen's middle flies right and up, another left and down, by half
    // the scene's size: for 1000 by 600, +500, +300 or -500, -300.
    const engine::Vec2 half(getContentSize().width / 2, getContentSize().height / 2);
    const bool right = sticker->getPositionWorld().x > m_visibleRect.getMidX();
    TNActionHelper::playThrowAction(sticker, sticker->getPosition() + (right ? half : -half), THROW_TIME);
    // Stopping the wobble also dropped its closing callback, so the next turn has to be started
    // here, after the sticker has left the queue.
    runLittleDecoAction(nullptr);
}

void P003::ereaseDecoFromVector(DecorSprite* sticker) {
    if (sticker) m_wobbleQueue.eraseObject(sticker);
}

// Throws the newest sticker, the back of m_pasters, whichever one is passed; the argument is
// merely taken from the wobble queue and may be null.
void P003::ereasePaster(DecorSprite* sticker, bool) {
    if (!m_pasters.empty()) {
        if (m_pasterCount > 0) --m_pasterCount;
        engine::RefPtr<DecorSprite> last(m_pasters.back());
        m_pasters.popBack();
        throwPaster(last.get());
    }
    ereaseDecoFromVector(sticker);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// One sticker wobbles at a time, the front of the queue. A new sticker joins at the end, a waiting
// one moves to the end, a wobbling one keeps its place; null just starts the next turn.
void P003::runLittleDecoAction(DecorSprite* sticker) {
    if (sticker) {
        const bool wobbling = sticker->getActionByTag(WOBBLE_TAG) != nullptr;
        if (!m_wobbleQueue.contains(sticker)) {
            m_wobbleQueue.pushBack(sticker);
        } else if (!wobbling) {
            engine::RefPtr<DecorSprite> hold(sticker);
            m_wobbleQueue.eraseObject(sticker);
            m_wobbleQueue.pushBack(sticker);
        }
    }
    // Stickers no longer on the face have no turn.
    while (!m_wobbleQueue.empty() && !m_wobbleQueue.front()->getParent()) m_wobbleQueue.erase(0);
    if (m_wobbleQueue.empty()) return;
    DecorSprite* first = m_wobbleQueue.front();
    if (first->getActionByTag(WOBBLE_TAG)) return;
    // The turns add up to -20 + 40 - 20 = 0, so after 0.75 seconds the sticker is back at its
    // angle. The callback then takes it off the queue and passes the turn on.
    auto* wobble = engine::Sequence::create(
        engine::RotateBy::create(0.25f, -20), engine::RotateBy::create(0.35f, 40), engine::RotateBy::create(0.15f, -20),
        engine::CallFunc::create([this, first] {
            ereaseDecoFromVector(first);
            runLittleDecoAction(nullptr);
        }));
    wobble->setTag(WOBBLE_TAG);
    first->runAction(wobble);
}

// A drop on the face becomes a sticker; elsewhere the dragged node slides back and then the picker
// resumes; with nothing dragged it resumes at once.
void P003::dropPasterItem(KXSprite* item, KXTouchEvent* event) {
    const bool onFace = event && event->touch && m_pasterLayer && isDropOnFace(event->touch->getLocation());
    if (onFace) {
        unscheduleHint(1);
        addPaster(item, false, m_pasterLayer->convertToNodeSpace(event->touch->getLocation()));
        if (m_makeupPicker) m_makeupPicker->resumeScroll(item);
        return;
    }
    if (m_dragNode && m_dragItem) {
        engine::RefPtr<engine::Node> node(m_dragNode);
        KXBase* base = KXBase::convertToKXBase(m_dragNode);
        // Aims beside the position saved when the drag began: saved (100, 200) gives (150, 180).
        const engine::Vec2 back = (base ? base->getSavedPosition() : m_dragNode->getPosition()) + engine::Vec2(50, -20);
        // onScrollItemTouchEnd clears the drag fields right after this returns, so the callback
        // carries its own picker pointer and a reference that keeps the icon alive during the
        // slide.
        engine::RefPtr<KXSprite> icon(item);
        ScrollDoubleLayer* picker = m_makeupPicker;
        m_dragNode->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, back), engine::CallFunc::create([picker, icon] {
                                                           if (picker) picker->resumeScroll(icon.get());
                                                       })));
        return;
    }
    m_busy = false;
    StandbySound();
    if (m_makeupPicker) m_makeupPicker->resumeScroll(item);
}

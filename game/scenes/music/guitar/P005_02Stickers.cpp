/*
 * Runs the sticker phase, in which stickers are tapped or dropped onto the painted guitar, then
 * moved, turned, resized or thrown away. m_stickers holds those lying on the guitar, and
 * renderGuitarPaster redraws mask, paint and stickers from it into m_strokeRender, so a change to
 * the list has to be followed by that call. The sticker nodes sit in m_pasteLayer behind the
 * layout to take touches, while the render shows them clipped to the body. A sticker being dragged
 * is out of the list until it is released.
 */
#include "game/scenes/music/guitar/P005_02.h"

#include "game/common/Common.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Clips a sticker to what is already drawn. On target alpha 0 its colour is multiplied by 0 and
// nothing appears. The target alpha stays as it was, for example 0.5 * 1 + 1 * (1 - 0.5) = 1, so
// the body's outline survives however many stickers follow.
const engine::BlendFunc kStickerBlend{GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

int indexOf(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    return base ? static_cast<int>(base->getUserTag()) : 0;
}

} // namespace

// Ends painting and opens the sticker phase. The picker is created by initPasterUI, so that call
// has to come before show.
void P005_02::nextBtnClickedFirst() {
    if (m_starProgressBar) m_starProgressBar->lightToStar(2, true, true);
    if (m_starPenPicker) m_starPenPicker->hide(false, true, 0, false, false);
    stopActionByTag(PAINT_HINT_TAG);
    // Also cancels a flight home, whose last step would enable the cleaner again and ask for a new
    // hint.
    if (m_cleaner) m_cleaner->stopAllActions();
    if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
    initPasterUI();
    if (m_pen) {
        m_pen->setVisible(false);
        m_pen->setTag(PEN_CHOSEN_TAG);
    }
    // With the layout off, a touch no longer paints and can reach the stickers behind it.
    m_sceneJson->setEnabled(false, false);
    if (m_cleaner) m_cleaner->setVisible(false);
    if (m_pasterPicker) m_pasterPicker->show(true, 0.5f, true);
    showPhaseHint(m_guitarBody->getWorldPosition());
    runActionDelay(NEXT_DELAY, [this] { showNextButton(); });
}

void P005_02::initPasterUI() {
    m_pasterPicker = ScrollLayer::create(DIRECTION_RIGHT, PASTER_CATEGORY, this);
    if (m_pasterPicker) m_pasterPicker->updataCloseBtn();
    if (m_strokeRender) {
        // From here on the stroke render has a new role: it no longer holds a single stroke but
        // the whole decorated guitar.
        m_strokeRender->clear(0, 0, 0, 0);
        m_strokeRender->setVisible(true);
    }
    m_pasteLayer = KXLayer::create();
    if (m_pasteLayer) {
        // Centred on the render and of the same work-scaled size, the layer gives its stickers
        // coordinates that match the render's pixels.
        m_pasteLayer->setIgnoreAnchorPointForPosition(false);
        m_pasteLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (m_strokeRender) m_pasteLayer->setPosition(m_strokeRender->getPosition());
        const engine::Size body = m_guitarBody->getContentSize();
        m_pasteLayer->setContentSize(engine::Size(body.width * m_workScale, body.height * m_workScale));
        // Behind the layout but visible: the stickers in it take touches while the layout is off.
        addChild(m_pasteLayer, OFFSTAGE_Z);
    }
    // Drawn once before there are stickers, so the painted guitar is in the render from the start.
    renderGuitarPaster();
    if (!m_pasterPicker) return;
    m_pasterPicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent*) {
        hideHint();
        const int index = indexOf(item);
        // Index 0 takes the latest sticker off. It is tested before the limit, so it still works
        // when the guitar is full.
        if (index == 0) {
            removeLastSticker();
            return;
        }
        if (static_cast<int>(m_stickers.size()) >= MAX_STICKERS) return;
        if (index == m_lastSticker)
            m_pasterPicker->setItemIsSelected(PASTER_CATEGORY, index, true, nullptr);
        else
            m_lastSticker = index;
        addStickerByTap(index);
    };
    m_pasterPicker->m_onItemDragOut = [this](engine::Node* item, KXTouchEvent*) {
        hideHint();
        if (engine::Node* drag = ScrollBaseLayer::dragNodeOf(item))
            drag->setVisible(static_cast<int>(m_stickers.size()) < MAX_STICKERS);
        const int index = indexOf(item);
        if (index == m_lastSticker)
            m_pasterPicker->setItemIsSelected(PASTER_CATEGORY, index, true, nullptr);
        else
            m_lastSticker = index;
    };
    m_pasterPicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent*) {
        engine::Node* drag = ScrollBaseLayer::dragNodeOf(item);
        const int index = indexOf(item);
        if (drag && index != 0 && static_cast<int>(m_stickers.size()) < MAX_STICKERS)
            addStickerByDrop(index, drag->getWorldPosition(), drag->getBoundingBox().size);
        m_pasterPicker->resumeScroll(item);
    };
}

// Redraws the decorated guitar from nothing, which is how a sticker taken out of the list
// disappears. The mask comes first to supply the alpha that clips the stickers, then the paint,
// then the stickers in list order, with later ones on top.
void P005_02::renderGuitarPaster() {
    if (!m_strokeRender) return;
    m_strokeRender->beginWithClear(0, 0, 0, 0);
    if (m_bodyMask) m_bodyMask->visit();
    if (m_paintRender) visitNode(m_paintRender);
    // The stickers' places in the paste layer are the render's pixels.
    for (const auto& sticker : m_stickers) {
        sticker->setBlendFunc(kStickerBlend);
        sticker->visit();
    }
    m_strokeRender->end();
}

KXSprite* P005_02::newSticker(int index) {
    char file[128];
    std::snprintf(file, sizeof file, STICKER_FILE, index);
    return KXSprite::create(file, true);
}

// Finds a point on the body for a tapped sticker, in paste layer coordinates. Random tries keep
// the places varied; if all of them fall outside the body, a scan from the bottom row upwards
// takes the first hit. On false, out is unchanged.
bool P005_02::findStickerPlace(engine::Vec2& out) {
    if (!m_pasteLayer || !m_bodyImage) return false;
    const engine::Size size = m_pasteLayer->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width < 1 || height < 1) return false;
    auto onBody = [this](const engine::Vec2& local) {
        return isOnBody(m_pasteLayer->convertToWorldSpace(local));
    };
    for (int i = 0; i < PLACE_TRIES; ++i) {
        const engine::Vec2 local(static_cast<float>(KXUtils::randomInt(width)),
                                 static_cast<float>(KXUtils::randomInt(height)));
        if (onBody(local)) {
            out = local;
            return true;
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Vec2 local(static_cast<float>(x), static_cast<float>(y));
            if (onBody(local)) {
                out = local;
                return true;
            }
        }
    return false;
}

// Tells whether a box around a point in body units touches the guitar, and gives the first opaque
// point found. A centre of (100, 50) with a box of 41 by 20 checks x from 80 to 119 and y from 40
// to 59. A box less than 2 units wide or high checks nothing and gives false.
bool P005_02::findOpaqueInBox(const engine::Vec2& centre, const engine::Size& box, engine::Vec2& out) const {
    const int halfW = static_cast<int>(std::floor(box.width / 2));
    const int halfH = static_cast<int>(std::floor(box.height / 2));
    const int x0 = static_cast<int>(centre.x) - halfW;
    const int y0 = static_cast<int>(centre.y) - halfH;
    for (int i = x0; i < x0 + 2 * halfW; ++i)
        for (int j = y0; j < y0 + 2 * halfH; ++j) {
            // The scan runs in body units, while the body picture is looked up in work-scaled
            // pixels.
            const engine::Vec2 pixel(static_cast<float>(i) * m_workScale, static_cast<float>(j) * m_workScale);
            if (isBodyPixelOpaque(pixel)) {
                out = engine::Vec2(static_cast<float>(i), static_cast<float>(j));
                return true;
            }
        }
    return false;
}

// Adds a sticker at a place of the program's choosing. It must be in the layer before
// commDecoration, which reads its world position, and in the list before the redraw.
KXSprite* P005_02::addStickerByTap(int index) {
    if (!m_pasteLayer || static_cast<int>(m_stickers.size()) >= MAX_STICKERS) return nullptr;
    engine::Vec2 place;
    if (!findStickerPlace(place)) return nullptr;
    KXSprite* sticker = newSticker(index);
    if (!sticker) return nullptr;
    sticker->setPosition(place);
    m_pasteLayer->addChild(sticker);
    addEvent4Deco(sticker);
    commDecoration(sticker, index);
    renderGuitarPaster();
    playAnyPaticle(sticker->getWorldPosition());
    Common::sound.play("P005:009");
    return sticker;
}

KXSprite* P005_02::addStickerByDrop(int index, const engine::Vec2& world, const engine::Size& box) {
    if (!m_pasteLayer || !m_guitarBody || static_cast<int>(m_stickers.size()) >= MAX_STICKERS) return nullptr;
    engine::Vec2 found;
    // The found point just proves that the box touches the body; the sticker stays where it was
    // dropped and may hang over the edge, where the render clips it.
    if (!findOpaqueInBox(m_guitarBody->convertToNodeSpace(world), box, found)) return nullptr;
    KXSprite* sticker = newSticker(index);
    if (!sticker) return nullptr;
    sticker->setPosition(m_pasteLayer->convertToNodeSpace(world));
    m_pasteLayer->addChild(sticker);
    commDecoration(sticker, index);
    addEvent4Deco(sticker);
    renderGuitarPaster();
    playAnyPaticle(world);
    Common::sound.play("P005:009");
    return sticker;
}

// Enters a new sticker in the list, which shares ownership of it with the layer, and gives the
// rewards that depend on the count. Putting a moved sticker back does not pass through here, so
// moving one earns nothing.
void P005_02::commDecoration(KXSprite* sticker, int index) {
    m_stickers.emplace_back(sticker);
    const int count = static_cast<int>(m_stickers.size());
    if (m_thirdStickerVoice && count == 3) {
        m_thirdStickerVoice = false;
        Common::sound.play("P005:012");
    }
    sticker->setTag(index);
    if (!m_pinchTip) m_pinchTip = TNTipHelper::playFingerPinchTip(GameNumber_GuitarDecorate, this, sticker->getWorldPosition(), 0);
    // The flag keeps the star a single event: going from six to five stickers and back to six does
    // not light it again.
    if (!m_stickerStarLit && count == 6) {
        m_stickerStarLit = true;
        if (m_starProgressBar) m_starProgressBar->lightToStar(3, true, true);
    }
}

// Takes off the last sticker in the list, which is the one added or moved most recently. The
// picture is redrawn before the throw so that the sticker doesn't show twice.
void P005_02::removeLastSticker() {
    if (m_stickers.empty()) return;
    engine::RefPtr<KXSprite> sticker = m_stickers.back();
    m_stickers.pop_back();
    renderGuitarPaster();
    throwSticker(sticker.get());
}

// Throws a sticker out past the right edge: with the visible area ending at 1136, it aims for
// 1636. Touches are turned off so it can't be caught in flight, and it moves to the scene to fly
// in front of the guitar.
void P005_02::throwSticker(KXSprite* sticker) {
    sticker->setEnabled(false, true);
    GameUtils::layerChange(sticker, this, 0);
    sticker->setLocalZOrder(WORKING_Z);
    TNActionHelper::playThrowAction(sticker, engine::Vec2(m_visibleRect.getMaxX() + 500, sticker->getPositionY()), 2.0f);
}

// Makes a placed sticker movable. On touch it leaves the list and a clone in the scene stands in
// for it, since the sticker itself lies behind the layout; on release it returns to the list or is
// thrown away.
void P005_02::addEvent4Deco(KXSprite* sticker) {
    sticker->noClickMoveEffect();
    sticker->setRotateAble(true, false);
    sticker->setZoomAble(true, false);
    sticker->setZoomMinScale(0.5f);
    sticker->setZoomMaxScale(1.5f);
    sticker->setOnTouchAble([this](engine::Node* node, KXTouchEvent*) {
        auto* self = dynamic_cast<KXSprite*>(node);
        if (!self) return false;
        auto found = std::find_if(m_stickers.begin(), m_stickers.end(), [self](const auto& held) { return held.get() == self; });
        // Leaving the list does not destroy the sticker, because the paste layer still holds it as
        // a child.
        if (found != m_stickers.end()) m_stickers.erase(found);
        renderGuitarPaster();
        if (KXBase* clone = self->cloneToNode(this, STICKER_CLONE_Z, false, true)) {
            // The user reference is how the release handler finds the clone again to remove it.
            self->setUserRef(clone->nodeInstance());
            clone->nodeInstance()->setVisible(true);
            clone->followNode(self, engine::Vec2::ZERO, true, true);
        }
        self->setVisible(false);
        return true;
    });
    sticker->setOnWillMoveTo([](engine::Node*, KXTouchEvent*) { return true; });
    sticker->setOnTouchEnded([this](engine::Node* node, KXTouchEvent*) {
        auto* self = dynamic_cast<KXSprite*>(node);
        if (!self) return;
        engine::RefPtr<KXSprite> hold(self);
        self->setVisible(true);
        if (auto* clone = dynamic_cast<engine::Node*>(self->getUserRef())) {
            // The clone stops following before it is removed, so it keeps no tie to the sticker.
            if (KXBase* base = KXBase::convertToKXBase(clone)) base->followNode(nullptr);
            clone->removeFromParent();
        }
        self->setUserRef(nullptr);
        engine::Vec2 found;
        const engine::Vec2 centre = m_guitarBody->convertToNodeSpace(self->getWorldPosition());
        // The bounding box takes in turning and resizing, so an enlarged sticker may lie further
        // out and still count as touching the body.
        if (findOpaqueInBox(centre, self->getBoundingBox().size, found)) {
            // Added at the end, a moved sticker is drawn on top of the others and becomes the next
            // one removeLastSticker takes.
            m_stickers.emplace_back(self);
            renderGuitarPaster();
        } else {
            throwSticker(self);
        }
    });
}

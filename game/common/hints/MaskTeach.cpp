/*
 * Darkens the window with a render texture and cuts a soft hole into it with a picture that is
 * never shown itself. setMaskEndPos has to come before beginTeach, which starts the per-frame
 * redraw and closes the hole; only then does the mask layer take touches. A click near the hole's
 * centre leads through endTouch, which opens the hole again, to endTeach, which stops the redraw,
 * hides the overlay and runs the end callback. Leaving the scene stops the redraw without that
 * callback.
 */
#include "game/common/hints/MaskTeach.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/platform/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/common/helpers/GameUtils.h"

namespace {

constexpr const char* kRenderKey = "MaskTeach::updateRender";

void renderNow() {
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
}

} // namespace

// The overlay comes back autoreleased, so the caller has to add it to a parent to keep it; null
// when init fails.
MaskTeach* MaskTeach::create() {
    auto* mask = new MaskTeach();
    if (mask->init()) {
        mask->autorelease();
        return mask;
    }
    delete mask;
    return nullptr;
}

bool MaskTeach::init() {
    if (!KXLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size covered(window.width + 2 * MARGIN, window.height + 2 * MARGIN);

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(engine::Rect(-MARGIN, -MARGIN, covered.width, covered.height), false);

    m_maskLayer = KXLayer::create();
    if (!m_maskLayer) return false;
    addChild(m_maskLayer);
    // The layer starts 1000 points below and left of the overlay's origin, so its own coordinates
    // are shifted by that much. For a window 1024 wide the layer is 3024 wide, and its middle,
    // 1512, falls on 512, the window's middle.
    m_maskLayer->setPosition(engine::Vec2(-MARGIN, -MARGIN));
    m_maskLayer->setContentSize(covered);
    m_maskLayer->setUserTag(0);
    // Every touch on the covered area counts, wherever the hole picture is.
    m_maskLayer->setCustomizeTouchRect(engine::Rect(0, 0, covered.width, covered.height), true);
    m_maskLayer->noClickMoveEffect();

    // The darkness covers the window only; updateRender keeps it over the window.
    m_renderTexture = engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (m_renderTexture) {
        m_maskLayer->addChild(m_renderTexture);
        m_renderTexture->setPosition(engine::Vec2(covered.width / 2, covered.height / 2));
        m_renderTexture->setVisible(false);
    }

    // Touches stay off until beginTeach has closed the hole.
    m_maskLayer->setEnabled(false, true);
    m_maskLayer->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return onLayerTouchAble(node, event); });
    m_maskLayer->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return onLayerTouchMoving(node, event); });
    m_maskLayer->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { onLayerTouchEnded(node, event); });
    return true;
}

void MaskTeach::setMaskEndPos(const engine::Vec2& point) {
    if (m_maskSprite) {
        m_maskSprite->setWorldPosition(point);
        return;
    }
    m_maskSprite = KXSprite::create(HOLE_PICTURE, true);
    if (!m_maskSprite) return;
    m_maskLayer->addChild(m_maskSprite);
    // The picture stays hidden on the layer itself; updateRender shows it just long enough to draw
    // it into the texture.
    m_maskSprite->setVisible(false);
    m_maskSprite->setWorldPosition(point);
    m_maskSprite->setScale(OPEN_SCALE);
    m_maskSprite->setUserTag(0);
    // Adds no colour and scales what is already there by one minus the picture's alpha. Over
    // darkness of 0.8, an opaque pixel leaves 0 and a half-transparent one leaves 0.4, which gives
    // the soft edge.
    m_maskSprite->setBlendFunc(engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
}

bool MaskTeach::beginTeach(float scale) {
    // In this case the end callback has already run by the time false is returned.
    if (!m_renderTexture || !m_maskSprite) {
        endTeach();
        return false;
    }
    m_rendering = true;
    schedule([this](float dt) { updateRender(dt); }, kRenderKey);
    m_maskSprite->stopAllActions();
    // The first frame is drawn before the texture is shown, so it never appears without its
    // darkness and hole.
    updateRender(0);
    m_renderTexture->setVisible(true);
    KXLayer* maskLayer = m_maskLayer;
    m_maskSprite->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(1.0f, scale)),
        engine::CallFunc::create([maskLayer] { maskLayer->setEnabled(true, true); })));
    return true;
}

void MaskTeach::updateRender(float) {
    if (!m_renderTexture) return;
    // The texture sits over the window wherever the overlay is; its pixel (0, 0) is the window's corner.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre = m_maskLayer->convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2));
    m_renderTexture->setPosition(centre);
    // The texture's lower left corner in layer space. With the corner at (1000, 1000), a hole at
    // (1300, 1200) on the layer is drawn at (300, 200) in the texture.
    const engine::Vec2 corner(centre.x - static_cast<float>(m_renderTexture->getPixelsWide()) / 2,
                              centre.y - static_cast<float>(m_renderTexture->getPixelsHigh()) / 2);

    m_renderTexture->beginWithClear(0, 0, 0, 0.8f);
    if (m_maskSprite) {
        // Visibility and position are changed only for this one draw and then put back, because
        // the next frame and the touch test read the real position.
        const bool visible = m_maskSprite->isVisible();
        const engine::Vec2 position = m_maskSprite->getPosition();
        m_maskSprite->setVisible(true);
        m_maskSprite->setPosition(position - corner);
        static_cast<engine::Node*>(m_maskSprite)->visit();
        m_maskSprite->setVisible(visible);
        m_maskSprite->setPosition(position);
    }
    m_renderTexture->end();
    renderNow();
    if (engine::Sprite* sprite = m_renderTexture->getSprite()) sprite->setOpacityModifyRGB(true);
}

// Runs before it is known whether the touch will be a click near the hole, so the touched callback
// also hears of touches that don't end the teach.
bool MaskTeach::onLayerTouchAble(engine::Node*, KXTouchEvent*) {
    if (m_endTouchedCallBack) m_endTouchedCallBack();
    return true;
}

bool MaskTeach::onLayerTouchMoving(engine::Node*, KXTouchEvent*) { return false; }

void MaskTeach::onLayerTouchEnded(engine::Node*, KXTouchEvent* event) {
    // A drag or a click elsewhere changes nothing and the layer stays enabled, so the player can
    // try again.
    if (!event || !event->isClick() || !GameUtils::isTouchInsideCircle(event->touch, m_maskSprite, HOLE_RADIUS)) return;
    m_maskLayer->setUserTag(1);
    m_maskLayer->setEnabled(false, true);
    endTouch();
}

void MaskTeach::endTouch() {
    if (!m_maskSprite) {
        endTeach();
        return;
    }
    // The picture's tag is 0 until the opening starts and 1 from then on, so a second call can't
    // start another opening or run endTeach twice.
    if (m_maskSprite->getUserTag() != 0) return;
    setEnabled(false, true);
    m_maskSprite->setUserTag(1);
    m_maskSprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.8f, OPEN_SCALE),
                                                     engine::CallFunc::create([this] { endTeach(); })));
}

void MaskTeach::stopRendering() {
    m_rendering = false;
    unschedule(kRenderKey);
    renderNow();
}

void MaskTeach::endTeach() {
    stopRendering();
    if (m_renderTexture) m_renderTexture->setVisible(false);
    if (m_maskSprite) m_maskSprite->setVisible(false);
    setVisible(false);
    // The callback is moved out and the member cleared before the call, so an endTeach from inside
    // it finds nothing to run again. No member is touched afterwards.
    Callback callback = std::move(m_endTeachCallBack);
    m_endTeachCallBack = nullptr;
    if (callback) callback();
}

void MaskTeach::onExit() {
    stopRendering();
    KXLayer::onExit();
}

/*
 * Shows a texture as a framed photo over the window and hides it again. The layer is built hidden
 * and disabled; each snapShow turns its source into a texture for show, which lays out frame,
 * photo and buttons, makes the layer visible and brings up the controls, at once or when a flash
 * has ended. One method switches the controls for showing, flashing and hiding alike. The
 * visibility wanted for the action buttons is recorded on the first entry only, while their places
 * are worked out anew for each photo.
 */
#include "MVFramework/dialog/MVSnapshotLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// A picture of the viewer; an empty sprite (with a log line) when the file is missing.
engine::Sprite* pictureSprite(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite) return sprite;
    engine::Log::debug("KXUtils", "%s: %s", "MVSnapshotLayer: no picture", file);
    return engine::Sprite::create();
}

} // namespace

// A layer whose init failed was never autoreleased, so it is deleted directly.
MVSnapshotLayer* MVSnapshotLayer::create(TouchCallback onButtonClick) {
    MVSnapshotLayer* layer = new MVSnapshotLayer();
    if (layer->init(std::move(onButtonClick))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MVSnapshotLayer::init(TouchCallback onButtonClick) {
    if (!KXLayer::init()) return false;
    m_flashSprite = nullptr;
    m_closeButton = nullptr;
    m_snapshotSprite = nullptr;
    m_firstEnter = true;
    m_onButtonClick = std::move(onButtonClick);

    // The touch area is the whole window, so touches beside the frame are taken too, but only once
    // show has made the layer visible and its controls enabled.
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(engine::Rect(engine::Vec2::ZERO, director()->getWinSize()), false);
    setVisible(false);
    setEnabled(false, true);

    m_frameSprite = pictureSprite(FRAME_FILE);
    if (!m_frameSprite) return false;
    // Every scene builds a viewer: the full-screen frame is decoded once.
    engine::TextureCache::getInstance()->keepWhenUnused(FRAME_FILE);
    addChild(m_frameSprite, FRAME_Z_ORDER);
    const engine::Size frame = m_frameSprite->getContentSize();
    const engine::Size visible = director()->getVisibleSize();
    // A frame 600 wide in a visible width of 720 gives 1.2. An empty fallback sprite has no size,
    // and 1 avoids dividing by it.
    m_scaleToWidth = frame.width > 0 ? visible.width / frame.width : 1.0f;
    m_scaleToHeight = frame.height > 0 ? visible.height / frame.height : 1.0f;

    // Acts only while the viewer is visible, since it is a child.
    if (MVToolbar* backKey = MVToolbar::createBackKey([this] { hide(true); })) addChild(backKey);
    return true;
}

// Later entries must not record again: hide makes the buttons invisible, and that state would then
// be saved as the one the caller wanted.
void MVSnapshotLayer::onEnter() {
    KXLayer::onEnter();
    if (!m_firstEnter) return;
    m_firstEnter = false;
    for (KXButton* button : m_buttons) button->saveCurrentVisible();
}

// A position given here holds only until a photo is laid out, because layOut places the close
// button and the action buttons itself.
KXButton* MVSnapshotLayer::addButton(const char* file, int tag, float scale, float x, float y,
                                     const char* selectedSuffix, const char* selectedSuffix2, int touchPriority) {
    KXButton* button = KXButton::create(file ? file : "");
    if (!button) {
        engine::Log::debug("KXUtils", "%s: %s", "MVSnapshotLayer::addButton: no button", file ? file : "(null)");
        return nullptr;
    }
    button->setGlobalZOrder(getGlobalZOrder());
    button->setTag(tag);
    button->setScale(scale);
    button->setSelectedSpriteSuffix(selectedSuffix, selectedSuffix2, false);
    button->setTouchPriority(touchPriority);
    button->setTouchSwallowsTouches(true);
    button->setOnClick([this](engine::Node* node, KXTouchEvent* event) { onButtonClick(node, event); });
    if (selectedSuffix && selectedSuffix2) button->noClickMoveEffect();
    button->setEnabled(false, true);
    // The close button stays out of m_buttons, so it takes no slot in the row and its visibility
    // does not depend on a saved state.
    if (tag == MV_TAG_CLOSE) m_closeButton = button;
    else m_buttons.push_back(button);
    if (x != 0 || y != 0) button->setPosition(x, y);
    addChild(button, BUTTON_Z_ORDER);
    return button;
}

// ---- showing

void MVSnapshotLayer::snapShow(engine::Node* node, const engine::Rect& rect, bool flash, bool inPixels) {
    // A capture that yields null is dropped by show, which leaves the viewer as it was.
    show(KXUtils::captureScreen(node, rect, inPixels), flash);
}

void MVSnapshotLayer::snapShow(engine::Node* node, bool flash, bool inPixels) {
    snapShow(node, engine::Rect(), flash, inPixels);
}

void MVSnapshotLayer::snapShow(const char* file, bool flash) { show(KXUtils::captureScreenFromFile(file), flash); }

void MVSnapshotLayer::show(engine::Texture2D* texture, bool flash) {
    // A texture without pixels would make layOut divide by zero.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    layOut(texture);
    setVisible(true);
    if (flash) playCameraEffect();
    else setControlVisibleEnabled(true);
}

// The order matters: the frame is sized from the photo's shape, the photo is placed in the frame's
// box, the buttons are placed from both boxes, and only then is the whole layer shrunk if the
// frame overflows the visible area.
void MVSnapshotLayer::layOut(engine::Texture2D* texture) {
    // Every photo is laid out at scale 1; a layer shrunk for an earlier photo would stay shrunk.
    setScale(1.0f);
    if (m_snapshotSprite) m_snapshotSprite->removeFromParentAndCleanup(true);
    m_snapshotSprite = engine::Sprite::createWithTexture(texture);
    if (!m_snapshotSprite) return;
    addChild(m_snapshotSprite, PHOTO_Z_ORDER);

    const engine::Size win = director()->getWinSize();
    const engine::Size visible = director()->getVisibleSize();
    const float pw = static_cast<float>(texture->getPixelsWide());
    const float ph = static_cast<float>(texture->getPixelsHigh());
    const engine::Size frame = m_frameSprite->getContentSize();
    const float fw = frame.width > 0 ? frame.width : 1.0f, fh = frame.height > 0 ? frame.height : 1.0f;
    // The window decides the orientation, not the photo. Portrait example: a 600 x 800 frame at
    // width scale 1.2 and a 720 x 1280 photo give a frame height of 600 * 1.2 * 1280 / 720 - 15 =
    // 1265, so the vertical scale is 1265 / 800, about 1.58.
    const bool portrait = win.height > win.width;

    // The frame fills the visible width (height) and follows the photo's shape.
    if (portrait) m_frameSprite->setScale(m_scaleToWidth, (fw * m_scaleToWidth * ph / pw - 15) / fh);
    else m_frameSprite->setScale((fh * m_scaleToHeight * pw / ph - 20) / fw, m_scaleToHeight);
    m_frameSprite->setPosition(win.width / 2, win.height / 2);
    // Read after scaling and moving, since everything below is placed against the final box.
    const engine::Rect fb = m_frameSprite->getBoundingBox();
    const float sx = m_frameSprite->getScaleX(), sy = m_frameSprite->getScaleY();

    if (m_closeButton) {
        if (portrait) {
            m_closeButton->setAnchorPoint(engine::Vec2(1, 1));
            m_closeButton->setPosition(fb.getMaxX() - 5, fb.getMaxY());
        } else {
            // 66 and 42 are measured in the unscaled frame picture, so they grow with the frame:
            // at sx 1.5 the button sits 99 left of the edge.
            m_closeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            m_closeButton->setPosition(fb.getMaxX() - 66 * sx, fb.getMaxY() - 42 * sy);
        }
    }

    const float a = portrait ? visible.width / pw * 0.8f : visible.height / ph * 0.775f;
    m_snapshotSprite->setScale(a);
    engine::Rect pb = m_snapshotSprite->getBoundingBox();
    // With the anchor at the top, y is the photo's upper edge. In portrait the top margin equals
    // the side margin: frame 720, sx 1.2 and photo 576 give (720 - 19.2 - 576) / 2 = 62.4. In
    // landscape 40% of the spare height lies above the photo.
    m_snapshotSprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    if (portrait)
        m_snapshotSprite->setPosition(win.width / 2, fb.getMaxY() - ((fb.size.width - 16 * sx) - pb.size.width) * 0.5f);
    else m_snapshotSprite->setPosition(win.width / 2, fb.getMaxY() - (fb.size.height - pb.size.height) * 0.4f);
    pb = m_snapshotSprite->getBoundingBox();

    // The action buttons on one line between the photo's bottom and the frame's.
    const float y = (pb.getMinY() + fb.getMinY() + 34 * sy) / 2;
    if (m_buttons.size() == 1) {
        KXButton* button = m_buttons.front();
        button->setPosition(pb.getMaxX() - button->getContentScaleSize().width / 2 - 20, y);
    } else if (!m_buttons.empty()) {
        // Equal gaps go before, between and after the buttons: three buttons 92 wide under a 576
        // photo leave (576 - 276) / 4 = 75 each. Buttons that stay hidden still take their slot.
        float total = 0;
        for (KXButton* button : m_buttons) total += button->getContentScaleSize().width;
        const float gap = (pb.size.width - total) / static_cast<float>(m_buttons.size() + 1);
        // Starts at the left edge of the centred photo, then holds the right edge of the button
        // just placed.
        float right = fb.origin.x + (fb.size.width - pb.size.width) / 2;
        for (KXButton* button : m_buttons) {
            const float w = button->getContentScaleSize().width;
            button->setPosition(right + gap + w / 2, y);
            right += gap + w;
        }
    }

    // Scaling the layer shrinks all its children together, so the places computed above stay valid
    // relative to each other.
    if (fb.size.width > visible.width) setScale(visible.width / fb.size.width);
    else if (fb.size.height > visible.height) setScale(visible.height / fb.size.height);
}

void MVSnapshotLayer::playCameraEffect() {
    // The flash sprite is made once and reused. Without it the controls come up at once, or the
    // viewer would stay without any.
    if (!m_flashSprite) {
        m_flashSprite = pictureSprite(FLASH_FILE);
        if (!m_flashSprite) {
            onCameraEffectEnded();
            return;
        }
        m_flashSprite->setScale(1000);
        addChild(m_flashSprite, FLASH_Z_ORDER);
    }
    const engine::Size win = director()->getWinSize();
    m_flashSprite->setWorldPosition(engine::Vec2(win.width / 2, win.height / 2));
    // Frame, photo and buttons are all off during the flash, so nothing can be pressed until it
    // ends.
    setControlVisibleEnabled(false);
    // A flash still running from an earlier show would otherwise bring the controls up too early.
    m_flashSprite->stopAllActions();
    m_flashSprite->setVisible(true);
    m_flashSprite->setOpacity(255);
    // The controls return after 0.25 + 0.3 = 0.55 s.
    m_flashSprite->runAction(engine::Sequence::create(engine::FadeOut::create(0.25f), engine::Hide::create(),
                                                      engine::DelayTime::create(0.3f),
                                                      engine::CallFunc::create([this] { onCameraEffectEnded(); })));
}

// ---- controls

void MVSnapshotLayer::hide(bool notify) {
    setVisible(false);
    setControlVisibleEnabled(false);
    if (notify && m_closeButton && m_onButtonClick) {
        // The copy keeps the running handler alive if it replaces m_onButtonClick.
        TouchCallback callback = m_onButtonClick;
        callback(m_closeButton, nullptr);
    }
}

// The layer's own visibility is left to show and hide. The frame is used unchecked, so init must
// have succeeded.
void MVSnapshotLayer::setControlVisibleEnabled(bool on) {
    setEnabled(on, true);
    if (m_closeButton) {
        m_closeButton->setEnabled(on, true);
        m_closeButton->setVisible(on);
    }
    for (KXButton* button : m_buttons) {
        button->setEnabled(on, true);
        button->setVisible(on && button->getSavedVisible());
    }
    m_frameSprite->setVisible(on);
    if (m_snapshotSprite) m_snapshotSprite->setVisible(on);
}

void MVSnapshotLayer::onButtonClick(engine::Node* node, KXTouchEvent* event) {
    // The callback may drop the last reference to this layer.
    const engine::RefPtr<MVSnapshotLayer> hold(this);
    // Hides without notifying, as the click is forwarded just below and would otherwise be
    // reported twice.
    if (node && node->getTag() == MV_TAG_CLOSE) hide(false);
    if (m_onButtonClick) {
        TouchCallback callback = m_onButtonClick;
        callback(node, event);
    }
}

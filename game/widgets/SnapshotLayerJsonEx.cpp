/*
 * Turns a captured picture and a layout file into a modal photo dialog. snapShow settles the
 * parent, has init fit the picture into the layout and wire the close button, and then adds and
 * shows the dialog. The scene calls setOnButtonClick afterwards to receive the other buttons. The
 * later calls work on pointers that init stored, and each does nothing, or returns zero, when its
 * part is absent.
 */
#include "game/widgets/SnapshotLayerJsonEx.h"

#include "game/common/Common.h"

#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

namespace {

// The buttons handed to the scene, by node name.
struct ButtonTag {
    const char* name;
    int tag;
};
// The names are compared with the layout's node keys in setOnButtonClick; a node whose key is not
// listed keeps its tag and click handling.
constexpr ButtonTag kButtons[] = {
    {"show", SnapshotLayerJsonEx::SHOW_TAG},
    {"share", SnapshotLayerJsonEx::SHARE_TAG},
    {"device", SnapshotLayerJsonEx::DEVICE_TAG},
};

// The node's own rectangle widened to take in the bounding box of its first child.
engine::Rect touchAreaWithFirstChild(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // front() needs at least one child, so the caller checks for children before calling.
    const engine::Rect child = node->getChildren().front()->getBoundingBox();
    // A 100 x 40 node with a child spanning x -10 to 120 and y 5 to 30 gives the rectangle at
    // (-10, 0) sized 130 x 40.
    const float minX = std::min(child.getMinX(), 0.0f), minY = std::min(child.getMinY(), 0.0f);
    const float maxX = std::max(size.width, child.getMaxX()), maxY = std::max(size.height, child.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

SnapshotLayerJsonEx* SnapshotLayerJsonEx::snapShow(const std::string& layoutFile, engine::Texture2D* texture,
                                                   engine::Node* parent, int z) {
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) {
        engine::Log::debug("KXUtils", "%s: %s", "SnapshotLayerJsonEx::snapShow", "no parent and no running scene");
        return nullptr;
    }
    auto* dialog = new SnapshotLayerJsonEx();
    // init runs before the dialog has a parent, so a failure needs only the delete.
    if (!dialog->init(layoutFile, texture)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    parent->addChild(dialog, z);
    dialog->show(4, true);
    return dialog;
}

SnapshotLayerJsonEx* SnapshotLayerJsonEx::snapShow(const std::string& layoutFile, const std::string& pictureFile,
                                                   engine::Node* parent, int z) {
    // A null texture from the capture is caught by the picture check in init, and the result is
    // then null.
    return snapShow(layoutFile, KXUtils::captureScreenFromFile(pictureFile.c_str()), parent, z);
}

bool SnapshotLayerJsonEx::init(const std::string& layoutFile, engine::Texture2D* texture) {
    // The picture's sides become divisors in the scaling below, so an empty picture has to be
    // refused here.
    if (!texture || texture->getContentSize().width <= 0 || texture->getContentSize().height <= 0) {
        engine::Log::debug("KXUtils", "%s: %s", "SnapshotLayerJsonEx::init: no picture for", layoutFile.c_str());
        return false;
    }
    m_layerJson = KXLayerJson::create(layoutFile.c_str());
    if (!m_layerJson) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_layerJson->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layerJson->setIgnoreAnchorPointForPosition(false);
    m_layerJson->setPosition(window.width / 2, window.height / 2);

    KXLayer* box = m_layerJson->getSubLayer("pic");
    if (!box) {
        engine::Log::debug("KXUtils", "%s: %s", "SnapshotLayerJsonEx::init: no box \"pic\" in", layoutFile.c_str());
        return false;
    }
    // The box is emptied before the picture goes in; clearing it later could take the new picture
    // away too.
    box->getProtectedNode()->removeAllChildren();
    if (m_layerJson->getSubSprite("savepic")) m_layerJson->removeSubNode("savepic", true);

    m_pictureSprite = KXSprite::createWithTexture(texture, nullptr);
    if (!m_pictureSprite) return false;
    // getImageScale and getImagePos read m_imageSprite, which is the same sprite as
    // m_pictureSprite.
    m_imageSprite = m_pictureSprite;
    m_pictureSprite->setAnchorPoint(engine::Vec2::ZERO);
    // With blending off, alpha values in the capture do not let the box show through.
    m_pictureSprite->setBlendFunc(engine::BlendFunc::DISABLE);
    m_pictureSprite->setOpacityModifyRGB(true);
    const engine::Size picture = m_pictureSprite->getContentSize();
    const engine::Size boxSize = box->getContentSize();
    // Each axis has its own scale, so the picture fills the box even if the proportions differ:
    // 1024 x 768 in a 512 x 512 box gets 0.5 and about 0.67.
    m_pictureSprite->setScaleX(boxSize.width / picture.width);
    m_pictureSprite->setScaleY(boxSize.height / picture.height);
    box->addChild(m_pictureSprite);

    if (KXSprite* close = m_layerJson->getSubSprite("close")) {
        close->setTag(MV_TAG_CLOSE);
        close->setOnClick([this](engine::Node*, KXTouchEvent*) {
            Common::showAds();
            this->close(4);
        });
    }

    m_stampAni = m_layerJson->getSubSkeleton("spine_stamp");
    if (m_stampAni) {
        m_stampAni->setVisible(false);
        m_stampAni->stopAllAnimation();
    }
    // The base class receives the layout last, when the picture and the close button are already
    // in place.
    return MVModalDialog::init(m_layerJson, true);
}

// A second call replaces the callback and wires the same buttons again. The clicks read
// m_onButtonClick when they happen, so an empty callback simply silences them.
void SnapshotLayerJsonEx::setOnButtonClick(TouchCallback callback) {
    m_onButtonClick = std::move(callback);
    if (!m_layerJson) return;
    for (int i = 0; i < m_layerJson->getSubNodeCount(); ++i) {
        const char* key = m_layerJson->getSubKeyByIndex(i);
        engine::Node* node = m_layerJson->getSubNodeByIndex(i);
        KXBase* base = KXBase::convertToKXBase(node);
        if (!key || !base) continue;
        const ButtonTag* button = nullptr;
        for (const ButtonTag& entry : kButtons)
            if (std::string(key) == entry.name) button = &entry;
        if (!button) continue;
        if (!node->getChildren().empty()) base->setCustomizeTouchRect(touchAreaWithFirstChild(node), true);
        base->setEffectOpacity(BUTTON_PRESS_OPACITY);
        base->setOnClick([this](engine::Node* clicked, KXTouchEvent* event) {
            if (!m_onButtonClick) return;
            // The handler may set another callback or close the dialog while it runs; the local
            // copy keeps the running function alive.
            TouchCallback handler = m_onButtonClick;
            handler(clicked, event);
        });
        node->setTag(button->tag);
    }
}

void SnapshotLayerJsonEx::setButtonLabelString(const std::string& labelName, const std::string& text) {
    if (!m_layerJson) return;
    if (engine::Label* label = m_layerJson->getSubLabel(labelName)) label->setString(text);
}

void SnapshotLayerJsonEx::showStampAni() {
    if (!m_stampAni) return;
    m_stampAni->setVisible(true);
    char skin[16];
    // A random value of 3 gives "skin04"; the + 1 makes the numbering start at 01.
    std::snprintf(skin, sizeof skin, "skin%02d", KXUtils::randomInt(6) + 1);
    m_stampAni->setSkin(skin);
    m_stampAni->playAnimation("animation", false, 0);
}

// The Size only carries two factors here: width is the x scale and height the y scale.
engine::Size SnapshotLayerJsonEx::getImageScale() const {
    if (!m_imageSprite) return engine::Size::ZERO;
    return {m_imageSprite->getScaleX(), m_imageSprite->getScaleY()};
}

engine::Vec2 SnapshotLayerJsonEx::getImagePos() const {
    if (!m_imageSprite) return engine::Vec2::ZERO;
    // The anchor is at the lower left, so half the scaled size leads from the corner to the
    // centre: corner (100, 50) and size 400 x 300 give (300, 200).
    const engine::Size size = m_imageSprite->getBoundingBox().size;
    return m_imageSprite->getPositionWorld() + engine::Vec2(size.width / 2, size.height / 2);
}

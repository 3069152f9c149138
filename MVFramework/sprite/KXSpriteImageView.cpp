/*
 * Shows a picture through a nine-slice child in the protected node and keeps that child fitted to
 * the node. A load runs in a fixed order: the nine-slice sprite is made, setScale9Picture gives it
 * the texture, then loadTextureAfter records the name and settles the size. Later changes of size
 * or of nine-slice mode go through refreshScale9Sprite, which fits the picture to the node's
 * present size. The loads do not pass on the result of setScale9Picture, so an unreadable file
 * still ends as loaded, with an empty picture.
 */
#include "MVFramework/sprite/KXSpriteImageView.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"

KXSpriteImageView* KXSpriteImageView::create(const std::string& file, bool premultipliedAlpha) {
    return make(new KXSpriteImageView(), [&](KXSpriteImageView* v) { return v->initWithFile(file, premultipliedAlpha); });
}

KXSpriteImageView* KXSpriteImageView::create() {
    return make(new KXSpriteImageView(), [](KXSpriteImageView* v) { return v->init(); });
}

bool KXSpriteImageView::init() {
    if (!engine::Sprite::init()) return false;
    initScale9Sprite();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool KXSpriteImageView::initWithFile(const std::string& file, bool premultipliedAlpha) {
    if (!init()) return false;
    setScale9Picture(file, engine::Rect::ZERO, premultipliedAlpha);
    return loadTextureAfter(file);
}

bool KXSpriteImageView::initWithFile(const std::string& file, const engine::Rect& rect, bool premultipliedAlpha) {
    if (!init()) return false;
    setScale9Picture(file, rect, premultipliedAlpha);
    return loadTextureAfter(file);
}

void KXSpriteImageView::initScale9Sprite() {
    // init can run twice on one node, as when clone calls initWithFile on a copy that create() has
    // already initialised. Without this removal the old picture would stay in the protected node
    // beside the new one.
    if (m_scale9Sprite) m_scale9Sprite->removeFromParent();
    m_scale9Sprite = engine::Scale9Sprite::create();
    m_scale9Sprite->setAnchorPoint(engine::Vec2::ZERO);
    m_scale9Sprite->setScale9Enabled(m_scale9Enabled);
    m_scale9Sprite->setCapInsets(m_capInsets);
    m_scale9Sprite->setCascadeColorEnabled(true);
    m_scale9Sprite->setCascadeOpacityEnabled(true);
    getProtectedNode()->addChild(m_scale9Sprite);
}

// Needs the sprite made by initScale9Sprite. An empty name or a failed load returns before that
// sprite is touched, so it keeps whatever it showed.
bool KXSpriteImageView::setScale9Picture(const std::string& file, const engine::Rect& rect, bool premultiplied) {
    engine::Texture2D* texture =
        file.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(file, premultiplied);
    if (!texture) {
        engine::Log::debug("KXUtils", "%s: %s", "KXSpriteImageView", ("cannot load " + file).c_str());
        return false;
    }
    // A zero rectangle stands for the whole texture: a 64 by 32 texture gives (0, 0, 64, 32).
    const engine::Rect r = rect.equals(engine::Rect::ZERO) ? engine::Rect(engine::Vec2::ZERO, texture->getContentSize()) : rect;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, r);
    if (!sprite || !m_scale9Sprite->init(sprite, r, m_capInsets)) return false;
    // init centres the anchor again.
    m_scale9Sprite->setAnchorPoint(engine::Vec2::ZERO);
    m_scale9Sprite->setScale9Enabled(m_scale9Enabled);
    return true;
}

bool KXSpriteImageView::loadTextureAfter(const std::string& file) {
    m_isSpriteLoaded = true;
    m_spriteFileName = file;
    if (!m_keepContentSize || m_keptContentSize == engine::Size::ZERO) {
        // The direct setter leaves m_keptContentSize alone, so the picture's own size does not
        // count as one a caller asked for.
        setContentSizeDirectly(m_scale9Sprite->getContentSize());
        refreshScale9Sprite();
    } else {
        setContentSize(m_keptContentSize);
    }
    m_scale9Sprite->setColor(engine::Color3B::WHITE);
    m_scale9Sprite->setOpacity(255);
    return true;
}

void KXSpriteImageView::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    if (m_scale9Sprite) m_scale9Sprite->setScale9Enabled(enabled);
    refreshScale9Sprite();
}

void KXSpriteImageView::setCapInsets(const engine::Rect& insets) {
    m_capInsets = insets;
    if (m_scale9Sprite) m_scale9Sprite->setCapInsets(insets);
}

// Outside keep mode each size is recorded and applied. In keep mode with nothing kept yet, 200 by
// 100 is taken, and a later 50 by 50 changes no size but still refits the picture.
void KXSpriteImageView::setContentSize(const engine::Size& size) {
    if (!m_keepContentSize || m_keptContentSize == engine::Size::ZERO) {
        m_keptContentSize = size;
        engine::Sprite::setContentSize(size);
    }
    refreshScale9Sprite();
}

void KXSpriteImageView::refreshScale9Sprite() {
    if (!m_scale9Sprite) return;
    const engine::Size& size = getContentSize();
    if (m_scale9Enabled) {
        // A scale left over from whole-picture mode has to go back to 1, or it would stretch the
        // slices on top of the content size.
        m_scale9Sprite->setScale(1.0f);
        m_scale9Sprite->setContentSize(size);
        return;
    }
    // With nine-slice off the picture keeps its original size and is scaled as a whole: 100 by 50
    // in a node of 200 by 200 gets the scales 2 and 4. A picture with a zero side is not scaled,
    // which avoids a division by zero.
    const engine::Size picture = m_scale9Sprite->getOriginalSize();
    m_scale9Sprite->setContentSize(picture);
    if (picture.width != 0 && picture.height != 0)
        m_scale9Sprite->setScale(size.width / picture.width, size.height / picture.height);
}

// The blend is stored in the nine-slice sprite alone, and clone reads it back from there.
void KXSpriteImageView::setBlendFunc(const engine::BlendFunc& blend) {
    if (m_scale9Sprite) m_scale9Sprite->setBlendFunc(blend);
}

void KXSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    if (m_scale9Sprite)
        m_scale9Sprite->setState(gray ? engine::Scale9Sprite::State_e::GRAY : engine::Scale9Sprite::State_e::NORMAL);
    KXBase::setGrayEnabled(gray, recursive);
}

void KXSpriteImageView::asyncLoadCallback(engine::Texture2D*, bool releaseAfter) {
    // Image views never ask the loader; only a request's retain would need balancing.
    if (releaseAfter) release();
}

void KXSpriteImageView::loadLazySpriteTexture() {
    setScale9Picture(PLACEHOLDER_FILE, engine::Rect::ZERO, true);
    setContentSizeDirectly(m_scale9Sprite->getContentSize());
    refreshScale9Sprite();
    // With the flag cleared, the next loadSpriteTexture gets past its early return and loads the
    // remembered name.
    m_isSpriteLoaded = false;
}

void KXSpriteImageView::loadSpriteTexture(bool) {
    if (m_isSpriteLoaded) return;
    initScale9Sprite();
    setScale9Picture(m_spriteFileName, engine::Rect::ZERO, loadPremultiplied());
    loadTextureAfter(m_spriteFileName);
}

KXBase* KXSpriteImageView::clone(bool all, bool others) {
    KXSpriteImageView* copy = create();
    if (!copy) return nullptr;
    const bool hasSize = !(m_keptContentSize == engine::Size::ZERO);
    if (!m_spriteFileName.empty() && m_isSpriteLoaded) {
        if (!copy->initWithFile(m_spriteFileName, true)) return nullptr;
    } else if (!m_spriteFileName.empty()) {
        copy->m_spriteFileName = m_spriteFileName;
        // The copy gets the name without a picture; its own loadSpriteTexture can load it later.
        copy->m_isSpriteLoaded = false;
    }
    // A zero kept size means none was ever set: the copy keeps its picture's size.
    if (hasSize) copy->setContentSize(m_keptContentSize);
    KXBase::copyProperties(this, copy, all);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(m_scale9Sprite->getBlendFunc());
    // Keep mode is copied after the size, so the copy took that size as an ordinary change and
    // recorded it.
    copy->m_keepContentSize = m_keepContentSize;
    // setCapInsets does not refit the picture but setScale9Enabled does, so this order ends with
    // both applied.
    copy->setCapInsets(m_capInsets);
    copy->setScale9Enabled(m_scale9Enabled);
    KXBase::cloneSubNodes(this, copy, all, others);
    return copy;
}

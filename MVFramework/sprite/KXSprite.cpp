#include "MVFramework/sprite/KXSprite.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstring>

namespace {

void logDebug(const char* operation, const std::string& message) {
    engine::Log::debug("KXUtils", "%s: %s", operation, message.c_str());
}

// Only the first character is compared, so any suffix beginning with it counts as a whole-file
// look. Null does not.
bool isWholeFileSuffix(const char* suffix) { return suffix && suffix[0] == KXBase::WHOLE_FILE_SUFFIX[0]; }

// What a re-initialisation resets and the sprite keeps.
struct Look {
    engine::Vec2 anchor;
    engine::Color3B color;
    std::uint8_t opacity;
    bool flipX;
    bool flipY;
};

// The values follow the field order of Look; flipX and flipY are both bool, so swapping them in
// the struct alone would mirror the wrong axis without a compile error.
Look lookOf(const engine::Sprite* sprite) {
    return {sprite->getAnchorPoint(), sprite->getColor(), sprite->getOpacity(), sprite->isFlippedX(),
            sprite->isFlippedY()};
}

void restoreLook(engine::Sprite* sprite, const Look& look) {
    sprite->setAnchorPoint(look.anchor);
    sprite->setOpacity(look.opacity);
    sprite->setColor(look.color);
    sprite->setFlippedX(look.flipX);
    sprite->setFlippedY(look.flipY);
}

} // namespace

// ---- creation

KXSprite::KXSprite() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

KXSprite* KXSprite::create() {
    return make(new KXSprite(), [](KXSprite* s) { return s->init(); });
}

KXSprite* KXSprite::create(const std::string& file, bool premultipliedAlpha) {
    return make(new KXSprite(), [&](KXSprite* s) { return s->initWithFile(file, premultipliedAlpha); });
}

KXSprite* KXSprite::spriteWithFile(const std::string& file) { return create(file, true); }

KXSprite* KXSprite::spriteWithoutLoad(const char* file) {
    auto* sprite = new KXSprite();
    sprite->init();
    sprite->loadLazySpriteTexture();
    // Stored without loading; m_isSpriteLoaded is false by now, so the first loadSpriteTexture
    // fetches this file.
    if (file) sprite->m_spriteFileName = file;
    sprite->autorelease();
    return sprite;
}

KXSprite* KXSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make(new KXSprite(), [&](KXSprite* s) { return s->initWithSpriteFrame(frame); });
}

KXSprite* KXSprite::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logDebug("createWithSpriteFrameName", "no sprite frame " + name);
        return nullptr;
    }
    KXSprite* sprite = createWithSpriteFrame(frame);
    // Kept so that loadSpriteTexture can find the frame again after an unload.
    if (sprite) sprite->m_spriteFileName = name;
    return sprite;
}

// An empty sprite already marked as frame-based: a name given to it later is looked up among the
// sprite frames, not as a file.
KXSprite* KXSprite::createWithSpriteFrame() {
    KXSprite* sprite = create();
    if (sprite) sprite->m_isSpriteFrame = true;
    return sprite;
}

KXSprite* KXSprite::createWithTexture(engine::Texture2D* texture, const char* name) {
    KXSprite* sprite = make(new KXSprite(), [&](KXSprite* s) { return s->initWithTexture(texture); });
    if (sprite && name) sprite->m_spriteFileName = name;
    return sprite;
}

// ---- initialisation

bool KXSprite::initWithFile(const std::string& file, bool premultipliedAlpha) {
    // Flag and name are set before the load and stay set when it fails.
    m_isSpriteLoaded = true;
    m_spriteFileName = file;
    return engine::Sprite::initWithFile(file, premultipliedAlpha);
}

bool KXSprite::initWithFile(const std::string& file, const engine::Rect& rect, bool premultipliedAlpha) {
    m_isSpriteLoaded = true;
    m_spriteFileName = file;
    return engine::Sprite::initWithFile(file, rect, premultipliedAlpha);
}

bool KXSprite::initWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logDebug("initWithSpriteFrameName", "no sprite frame " + name);
        return false;
    }
    // Set only once the frame is found; a failed call keeps the former name and picture.
    m_spriteFileName = name;
    return initWithSpriteFrame(frame);
}

bool KXSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    m_isSpriteLoaded = true;
    m_isSpriteFrame = true;
    return engine::Sprite::initWithSpriteFrame(frame);
}

// ---- pictures

void KXSprite::takeTexture(engine::Texture2D* texture) {
    const Look look = lookOf(this);
    initWithTexture(texture);
    restoreLook(this, look);
}

// A null texture leaves the current picture. releaseAfter gives back the reference that a
// background load took with retain.
void KXSprite::asyncLoadCallback(engine::Texture2D* texture, bool releaseAfter) {
    if (texture) takeTexture(texture);
    if (releaseAfter) release();
}

void KXSprite::asyncLoadFailCallback() { release(); }

void KXSprite::loadLazySpriteTexture() {
    ++m_loadGeneration;
    if (!engine::Sprite::initWithFile(PLACEHOLDER_FILE, true))
        logDebug("loadLazySpriteTexture", std::string("cannot load the stand-in ") + PLACEHOLDER_FILE);
    m_isSpriteLoaded = false;
}

void KXSprite::loadSpriteTexture(bool async) {
    if (m_isSpriteLoaded) return;
    // Taking a new number outdates earlier background loads, also when this load is a direct one.
    const std::uint64_t generation = ++m_loadGeneration;
    if (m_isSpriteFrame) {
        const Look look = lookOf(this);
        initWithSpriteFrameName(m_spriteFileName);
        restoreLook(this, look);
        // Set even when the frame was not found, so the lookup is not repeated on each call.
        m_isSpriteLoaded = true;
        return;
    }
    if (async) {
        // Keeps the sprite alive until the result arrives. Success and failure each release
        // exactly once, on the current and on the outdated path.
        retain();
        // A copy for the log message, since m_spriteFileName may name another file by the time the
        // load fails.
        const std::string file = m_spriteFileName;
        engine::TextureCache::getInstance()->addImageAsync(
            file,
            [this, generation](engine::Texture2D* texture) {
                // If load A took number 5 and load B then took 6, A's result finds 5 against 6 and
                // is dropped; only its reference is released.
                if (generation == m_loadGeneration)
                    asyncLoadCallback(texture, true);
                else
                    release();
            },
            [this, generation, file] {
                logDebug("loadSpriteTexture", "cannot load " + file + ", the picture stays");
                if (generation == m_loadGeneration)
                    asyncLoadFailCallback();
                else
                    release();
            },
            m_loadPremultiplied);
        // True while the load is still running, so another plain call does not start it a second
        // time.
        m_isSpriteLoaded = true;
        return;
    }
    engine::Texture2D* texture = m_spriteFileName.empty()
                                     ? nullptr
                                     : engine::TextureCache::getInstance()->addImage(m_spriteFileName, m_loadPremultiplied);
    if (!texture)
        logDebug("loadSpriteTexture", "cannot load " + m_spriteFileName + ", the picture stays");
    asyncLoadCallback(texture, false);
    // Also set after a failure: a plain call does not try again until an unload or a load by name
    // clears the flag.
    m_isSpriteLoaded = true;
}

// Clearing the flag forces a load even for the file already shown. The alpha setting holds for
// this call only and is then put back. On a frame-based sprite the name is taken as a frame name.
void KXSprite::loadSpriteTexture(const std::string& file, bool async, bool premultipliedAlpha) {
    m_spriteFileName = file;
    m_isSpriteLoaded = false;
    const bool previous = m_loadPremultiplied;
    m_loadPremultiplied = premultipliedAlpha;
    loadSpriteTexture(async);
    m_loadPremultiplied = previous;
}

void KXSprite::loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) {
    if (isWholeFileSuffix(suffix)) {
        // No file named: nothing to show.
        if (!extra || !extra[0]) return;
        // Only the first look notes the file. From a.png to look b.png and then look c.png, the
        // noted file stays a.png, which is what removing the look brings back.
        if (!m_wholeFileLookShown) m_fileBeforeWholeFileLook = m_spriteFileName;
        m_wholeFileLookShown = true;
        loadSpriteTexture(extra, async, true);
        return;
    }
    if (m_spriteFileName.empty()) return;
    const std::string name = KXUtils::addFileSuffix(m_spriteFileName.c_str(), suffix, extra);
    // An unchanged name means there is nothing to swap, and no load is started.
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void KXSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    if (isWholeFileSuffix(suffix)) {
        // Without a normal file name the picture goes back to what was shown before the look.
        std::string back = m_normalFileName;
        // m_normalFileName wins when it is set; the noted file counts only while a look is shown.
        if (back.empty() && m_wholeFileLookShown) back = m_fileBeforeWholeFileLook;
        m_wholeFileLookShown = false;
        if (!back.empty()) loadSpriteTexture(back, async, true);
        return;
    }
    if (m_spriteFileName.empty()) return;
    const std::string name = KXUtils::removeFileSuffix(m_spriteFileName.c_str(), suffix);
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void KXSprite::unloadSpriteTexture() {
    if (!m_isSpriteLoaded) return;
    // The stand-in keeps the look too, so that the picture comes back as it went (mirrored included).
    const Look look = lookOf(this);
    // The file name is not touched, so loadSpriteTexture can bring the same picture back.
    loadLazySpriteTexture();
    restoreLook(this, look);
}

// ---- geometry and state

engine::Size KXSprite::getContentScaleSize() const {
    const engine::Size& size = getContentSize();
    // Absolute values, since a mirrored node has a negative scale: width 50 at scale -2 gives 100.
    return {size.width * std::fabs(getScaleX()), size.height * std::fabs(getScaleY())};
}

engine::Rect KXSprite::getContentRectInNode() const { return {engine::Vec2::ZERO, getContentSize()}; }

engine::Rect KXSprite::getContentRectInWorld() const {
    return getNodeToWorldAffineTransform().applyToRect(getContentRectInNode());
}

void KXSprite::setEnabled(bool enabled, bool recursive) {
    KXBase::setEnabled(enabled, recursive);
    // Without a disabled suffix the state changes but the picture does not.
    if (!m_disabledSuffix) return;
    // Copied: the swap may run hooks that change the suffix.
    const std::string suffix = *m_disabledSuffix;
    // Both directions load directly, not in the background, so the new picture is there when the
    // call returns.
    if (enabled)
        loadSpriteTextureRemoveSuffix(suffix.c_str(), false);
    else
        loadSpriteTextureAddSuffix(suffix.c_str(), m_disabledExtra.c_str(), false);
}

// ---- cloning

void KXSprite::copySpriteTo(KXSprite* copy, bool all) {
    // The texture comes first because initialising resets the look that the lines below copy. It
    // is shared with the copy, not duplicated.
    if (m_texture) copy->initWithTexture(m_texture);
    copy->m_spriteFileName = m_spriteFileName;
    copy->m_isSpriteFrame = m_isSpriteFrame;
    copy->m_isSpriteLoaded = m_isSpriteLoaded;
    KXBase::copyProperties(this, copy, all);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
}

KXBase* KXSprite::clone(bool all, bool others) {
    KXSprite* copy = create();
    if (!copy) return nullptr;
    copySpriteTo(copy, all);
    // Flips are not part of copySpriteTo, and they must come after it because its initWithTexture
    // would reset them.
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    // Children of the protected node are cloned into the copy's protected node, apart from the
    // ordinary children below.
    if (m_protectedNode) KXBase::cloneSubNodes(m_protectedNode, copy->getProtectedNode(), all, others);
    KXBase::cloneSubNodes(this, copy, all, others);
    return copy;
}

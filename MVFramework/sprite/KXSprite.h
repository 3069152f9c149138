#pragma once

#include "MVFramework/base/KXProtectedNodeOwner.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {
class SpriteFrame;
class Texture2D;
} // namespace engine

// The framework's picture node: an engine sprite with the KXBase mix-in. It remembers the name of the
// picture it shows (a file, or a sprite-frame name), may be made without loading it (the stand-in
// "base/none.png" shows until loadSpriteTexture), loads at once or through the asynchronous loader,
// swaps its picture by a file-name suffix for the pressed and disabled looks, and keeps a private
// protected node drawn above the picture and below the children of z-order 0 and more.
//
// Whether a picture's colours are premultiplied by alpha is chosen per load. Render thread only.
class KXSprite : public KXProtectedNodeOwner<engine::Sprite> {
public:
    // The stand-in shown while a picture is not loaded.
    static constexpr const char* PLACEHOLDER_FILE = "base/none.png";

    static KXSprite* create();
    static KXSprite* create(const std::string& file, bool premultipliedAlpha);
    static KXSprite* spriteWithFile(const std::string& file);
    // Shows the stand-in and only remembers the file (null: no name); never fails.
    static KXSprite* spriteWithoutLoad(const char* file);
    static KXSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static KXSprite* createWithSpriteFrameName(const std::string& name);
    // An empty sprite whose later loadSpriteTexture(name, ...) takes the name from the sprite-frame cache.
    static KXSprite* createWithSpriteFrame();
    // name: the name to remember (null: none).
    static KXSprite* createWithTexture(engine::Texture2D* texture, const char* name);

    // ---- pictures
    // The end of a load: the whole texture becomes the picture, keeping anchor, opacity, colour and flips
    // (null: nothing changes); releaseAfter balances the retain of an asynchronous request.
    virtual void asyncLoadCallback(engine::Texture2D* texture, bool releaseAfter);
    // An asynchronous load that failed: the picture stays, the request's retain goes.
    virtual void asyncLoadFailCallback();
    // Shows the stand-in and marks the picture not loaded; the name stays.
    virtual void loadLazySpriteTexture();
    bool initWithFile(const std::string& file, bool premultipliedAlpha = true) override;
    bool initWithFile(const std::string& file, const engine::Rect& rect, bool premultipliedAlpha = true) override;
    // False, changing nothing else, when the sprite-frame cache holds no such frame.
    bool initWithSpriteFrameName(const std::string& name) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    // Loads the named picture unless it is loaded already (async: through the loader; the node keeps
    // what it shows until the picture arrives).
    void loadSpriteTexture(bool async) override;
    // A new name, then the load; premultipliedAlpha false decodes this load with straight alpha.
    virtual void loadSpriteTexture(const std::string& file, bool async, bool premultipliedAlpha);
    // Suffix "|": extra is the whole file. Otherwise the file name with the suffix (and extra) added,
    // loaded only when the name changes.
    void loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) override;
    // Suffix "|": back to the normal file name, or, without one, to the picture shown before the
    // whole-file look. Otherwise the file name without the suffix, loaded only when the name changes.
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;
    // Back to the stand-in when loaded, keeping anchor, opacity, colour and flips.
    void unloadSpriteTexture() override;
    // Content size times the absolute scale of each axis.
    engine::Size getContentScaleSize() const override;
    engine::Rect getContentRectInWorld() const override;
    engine::Rect getContentRectInNode() const override;
    // Also shows or removes the disabled look when a disabled suffix is set.
    void setEnabled(bool enabled, bool recursive) override;
    KXBase* clone(bool all, bool others) override;

    const std::string& getSpriteFileName() const { return m_spriteFileName; }
    // The name only; nothing is loaded.
    void setSpriteFileName(const std::string& name) { m_spriteFileName = name; }
    bool isSpriteLoaded() const { return m_isSpriteLoaded; }
    bool isSpriteFrame() const { return m_isSpriteFrame; }

protected:
    KXSprite();
    int kxInstanceKind() const override { return KX_INSTANCE_SPRITE; }
    // Runs init on a new sprite of class T, then autoreleases it, or deletes it and returns null.
    template <class T, class Init>
    static T* make(T* sprite, Init&& init) {
        if (init(sprite)) {
            sprite->autorelease();
            return sprite;
        }
        delete sprite;
        return nullptr;
    }
    // Whether the load running now premultiplies (false only inside loadSpriteTexture(file, false, false)).
    bool loadPremultiplied() const { return m_loadPremultiplied; }
    // Re-initialises from a texture keeping anchor, opacity, colour and flips.
    void takeTexture(engine::Texture2D* texture);
    // What a clone takes first: the texture (when any), file name, load flags, properties (all: every
    // one), opacity, colour and blend.
    void copySpriteTo(KXSprite* copy, bool all);

    std::string m_spriteFileName;
    bool m_isSpriteLoaded = true;
    bool m_isSpriteFrame = false;

private:
    bool m_loadPremultiplied = true;
    // Counts loads and unloads, so that an asynchronous answer overtaken by a later one only releases.
    std::uint64_t m_loadGeneration = 0;
    // The file shown when a whole-file look was put on, for taking it off without a normal file name.
    std::string m_fileBeforeWholeFileLook;
    bool m_wholeFileLookShown = false;
};

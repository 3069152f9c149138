#pragma once

#include "MVFramework/sprite/KXSprite.h"
#include "engine/render/BlendFunc.h"

#include <string>

namespace engine {
class Scale9Sprite;
} // namespace engine

// A KXSprite whose picture is drawn by a nine-slice sprite in its protected node (anchor (0, 0) at
// (0, 0), covering the content rectangle); the sprite part draws nothing. The picture stretches by
// its cap insets or, with nine-slice off, as a whole. In keep mode the first content size set stays
// and later pictures are fitted to it. Pictures always load at once. Render thread only.
class KXSpriteImageView : public KXSprite {
public:
    // Null only when the node cannot be made; a file that cannot be read leaves the picture empty.
    static KXSpriteImageView* create(const std::string& file, bool premultipliedAlpha);
    static KXSpriteImageView* create();

    bool init() override;
    bool initWithFile(const std::string& file, bool premultipliedAlpha = true) override;
    bool initWithFile(const std::string& file, const engine::Rect& rect, bool premultipliedAlpha = true) override;
    // A fresh nine-slice sprite in the protected node, replacing the one before.
    void initScale9Sprite();
    // After the nine-slice sprite got a picture: marks it loaded under the name, sizes the node (the
    // picture's size, or the kept size in keep mode) and resets the picture's colour and opacity.
    virtual bool loadTextureAfter(const std::string& file);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    // Passed on; the next size change or load shows it.
    void setCapInsets(const engine::Rect& insets);
    const engine::Rect& getCapInsets() const { return m_capInsets; }
    void keepContentSize(bool keep) { m_keepContentSize = keep; }
    bool isKeepContentSize() const { return m_keepContentSize; }
    const engine::Size& getKeptContentSize() const { return m_keptContentSize; }
    engine::Scale9Sprite* getScale9Sprite() const { return m_scale9Sprite; }

    // In keep mode, once a size is kept, other sizes are ignored; the picture follows the node's size.
    void setContentSize(const engine::Size& size) override;
    void setBlendFunc(const engine::BlendFunc& blend);
    // The nine-slice picture's grey state, then the mix-in's.
    void setGrayEnabled(bool gray, bool recursive) override;

    void asyncLoadCallback(engine::Texture2D* texture, bool releaseAfter) override;
    void loadLazySpriteTexture() override;
    // Loads at once whatever async says.
    void loadSpriteTexture(bool async) override;
    using KXSprite::loadSpriteTexture;
    KXBase* clone(bool all, bool others) override;

protected:
    KXSpriteImageView() = default;
    // Gives the nine-slice sprite the file (or a rectangle of it; zero: all); false when it cannot be read.
    bool setScale9Picture(const std::string& file, const engine::Rect& rect, bool premultiplied);
    // Sets the node's size without recording it.
    void setContentSizeDirectly(const engine::Size& size) { engine::Sprite::setContentSize(size); }
    void refreshScale9Sprite();

    engine::Scale9Sprite* m_scale9Sprite = nullptr;
    bool m_scale9Enabled = false;
    engine::Rect m_capInsets;
    bool m_keepContentSize = false;
    engine::Size m_keptContentSize;
};

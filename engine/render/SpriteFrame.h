#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture shown as a picture: the rectangle (pixels, from the top left of the texture),
// whether it is stored turned 90° clockwise, the offset of its centre from the centre of the original
// picture (y up), and the original size before transparent borders were cut.
class SpriteFrame : public Ref {
public:
    // The texture comes from the texture cache on first use.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    // Null with a log line when the texture file cannot be loaded.
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const std::string& getTextureFileName() const { return m_textureFile; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }
    // Whether the frame holds a texture now (without loading it).
    bool hasTexture() const { return m_texture != nullptr; }

private:
    SpriteFrame() = default;

    Texture2D* m_texture = nullptr;
    std::string m_textureFile;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine

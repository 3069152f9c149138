/*
 * Builds frames that describe a part of a texture and either hold that texture from the start or
 * fetch it by file name when first asked. The short factories pass on to the long ones as
 * unturned, uncut pictures, and the texture variants reuse the file variant with no file name.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    SpriteFrame* frame = new SpriteFrame();
    frame->m_textureFile = textureFile;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    // The caller gets no reference of its own and must retain the frame to keep it.
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    SpriteFrame* frame = create("", rect, rotated, offset, originalSize);
    frame->setTexture(texture);
    return frame;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

Texture2D* SpriteFrame::getTexture() {
    // A failed load leaves m_texture null, so the next call tries again. Frames made from a
    // texture have no file name and never load.
    if (!m_texture && !m_textureFile.empty()) setTexture(TextureCache::getInstance()->addImage(m_textureFile));
    return m_texture;
}

// The destructor releases m_texture, so the pointer stored here must carry a reference of the
// frame's own.
void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

} // namespace engine

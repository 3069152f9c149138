/*
 * Swaps the picture of a bound sprite on entry; it has no tween of its own, so the picture holds
 * until another frame changes it.
 */
#include "engine/timeline/TextureFrame.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

TextureFrame* TextureFrame::create() {
    auto* frame = new TextureFrame();
    frame->autorelease();
    return frame;
}

void TextureFrame::onEnter(Frame*, int) {
    auto* sprite = dynamic_cast<Sprite*>(getNode());
    if (!sprite || m_textureName.empty()) return;
    // The sprite frame cache is asked first, so a sprite frame wins over a picture file of the
    // same name.
    if (SpriteFrame* spriteFrame = SpriteFrameCache::getInstance()->getSpriteFrameByName(m_textureName)) {
        sprite->setSpriteFrame(spriteFrame);
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(m_textureName);
    // On failure the sprite keeps its present picture.
    if (!texture) {
        Log::warn("TextureFrame", "no sprite frame or picture %s", m_textureName.c_str());
        return;
    }
    sprite->setTexture(texture);
    // Shows the whole picture, whatever region an earlier sprite frame had selected.
    sprite->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

TextureFrame* TextureFrame::clone() const {
    TextureFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_textureName = m_textureName;
    return copy;
}

} // namespace engine

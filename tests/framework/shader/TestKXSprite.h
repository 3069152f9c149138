/*
 * Stands in for a KXBase sprite in tests: the texture loading overrides do nothing, clone returns
 * null, and the size and both rectangles, even the world one, are answered from the content size
 * alone.
 */
#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/scene/Sprite.h"

namespace kxshader_test {

// An engine sprite carrying KXBase, for the grey switch.
class TestKXSprite : public engine::Sprite, public KXBase {
public:
    static TestKXSprite* createWithTexture(engine::Texture2D* texture) {
        auto* sprite = new TestKXSprite();
        // Until autorelease nothing else owns the sprite, so a failed init has to delete it here.
        if (!sprite->initWithTexture(texture)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }

    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    engine::Size getContentScaleSize() const override { return getContentSize(); }
    engine::Rect getContentRectInWorld() const override { return getContentRectInNode(); }
    engine::Rect getContentRectInNode() const override { return {engine::Vec2::ZERO, getContentSize()}; }
    KXBase* clone(bool, bool) override { return nullptr; }
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}

protected:
    TestKXSprite() = default;
};

} // namespace kxshader_test

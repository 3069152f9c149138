#pragma once

#include "MVFramework/shader/KXShaderProgramCache.h"
#include "engine/base/Color.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shadersprite_test {

using testing_support::ImageCompare;

// Pictures as PNG files (effect sprites load files) or cached textures, drawn on the 64×64 frame and
// read back; pixels are named from the top left of the frame.
class ShaderSpriteFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        KXShaderProgramCache::releaseAll();
    }
    void TearDown() override {
        KXShaderProgramCache::releaseAll();
        GLFixture::TearDown();
    }

    // A row of one-pixel columns, one colour each, height rows high.
    static engine::Image* stripes(const std::vector<engine::Color4B>& colours, int height = 1) {
        engine::Image* image = ImageCompare::solid(static_cast<int>(colours.size()), height, engine::Color4B());
        for (std::size_t i = 0; i < colours.size(); ++i) ImageCompare::fillRect(*image, static_cast<int>(i), 0, 1, height, colours[i]);
        return image;
    }
    std::string file(engine::Image* image, const std::string& name) { return writePng(image, name + ".png"); }
    engine::Texture2D* texture(engine::Image* image, const std::string& key) {
        return engine::TextureCache::getInstance()->addImage(image, key);
    }
    // Bottom-left at (x, y) of the frame (y up), scaled, with nearest filtering so that texels are exact.
    template <class T>
    T* place(T* sprite, float x, float y, float scale) {
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        if (sprite->getTexture()) sprite->getTexture()->setAliasTexParameters();
        return sprite;
    }
    engine::Image* draw(engine::Node* root, const engine::Color4F& clear = engine::Color4F(0, 0, 0, 0)) {
        beginFrame(clear);
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
};

} // namespace shadersprite_test

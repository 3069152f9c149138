#include "MVFramework/shader/KXGrayProgram.h"
#include "MVFramework/shader/KXShaderProgramCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/framework/shader/ShaderSpriteFixture.h"
#include "tests/framework/shader/TestKXSprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace kxshader_test {
namespace {

using testing_support::ImageCompare;

// The shader-sprite fixture: program caches emptied around each test.
class GrayProgramTest : public shadersprite_test::ShaderSpriteFixture {
protected:
    engine::Texture2D* solidTexture(const engine::Color4B& colour, const char* key) {
        return engine::TextureCache::getInstance()->addImage(ImageCompare::solid(8, 8, colour), key);
    }
    // A sprite filling the 64×64 frame.
    template <class T>
    T* fill(T* sprite) {
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setScale(8.0f);
        return sprite;
    }
    engine::Image* draw(engine::Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    static engine::GLProgramState* grayState() { return KXGrayProgram::getSharedState(); }
};

// One program per name for the run: none before the first use, the same one afterwards, and a second
// source for a cached name is ignored.
TEST_F(GrayProgramTest, CacheSharesOneProgramPerName) {
    EXPECT_EQ(KXShaderProgramCache::getShader(KXGrayProgram::NAME), nullptr);
    engine::GLProgram* gray = KXGrayProgram::getShader();
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(KXGrayProgram::getShader(), gray);
    EXPECT_EQ(KXShaderProgramCache::getShader("gray"), gray);
    EXPECT_EQ(KXShaderProgramCache::addShader("gray", "not a shader"), gray);
    EXPECT_EQ(KXShaderProgramCache::getShader("other"), nullptr);
}

// A red texel under white vertex colour draws as grey 0.299; un-greying gives back the program the
// sprite had before (here one of its own, not the standard one), and the red.
TEST_F(GrayProgramTest, GreyAndBackToThePreviousProgram) {
    TestKXSprite* sprite = fill(TestKXSprite::createWithTexture(solidTexture(engine::Color4B::RED, "red")));
    ASSERT_NE(sprite, nullptr);
    engine::GLProgram* standard =
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    engine::GLProgramState* own = engine::GLProgramState::create(standard);
    sprite->setGLProgramState(own);

    sprite->setGrayEnabled(true, false);
    EXPECT_TRUE(sprite->isGrayEnabled());
    EXPECT_EQ(sprite->getGLProgramState(), grayState());
    EXPECT_TRUE(ImageCompare::pixelNear(*draw(sprite), 32, 32, engine::Color4B(76, 76, 76, 255), 1));

    sprite->setGrayEnabled(false, false);
    EXPECT_EQ(sprite->getGLProgramState(), own);
    EXPECT_TRUE(ImageCompare::pixelNear(*draw(sprite), 32, 32, engine::Color4B::RED, 1));
}

// Recursively: KXBase children and plain sprite children follow, other children are left alone; a node
// already grey keeps its program but still walks its children.
TEST_F(GrayProgramTest, RecursiveSwitch) {
    engine::Texture2D* white = solidTexture(engine::Color4B::WHITE, "white");
    TestKXSprite* node = TestKXSprite::createWithTexture(white);
    TestKXSprite* kxChild = TestKXSprite::createWithTexture(white);
    engine::Sprite* plain = engine::Sprite::createWithTexture(white);
    node->addChild(kxChild);
    node->addChild(plain);
    engine::GLProgramState* plainBefore = plain->getGLProgramState();
    ASSERT_NE(plainBefore, nullptr);

    node->setGrayEnabled(true, true);
    EXPECT_TRUE(kxChild->isGrayEnabled());
    EXPECT_EQ(plain->getGLProgramState(), grayState());

    engine::Sprite* late = engine::Sprite::createWithTexture(white);
    node->addChild(late);
    engine::GLProgramState* own = engine::GLProgramState::create(KXGrayProgram::getShader());
    node->setGLProgramState(own);
    node->setGrayEnabled(true, true);
    EXPECT_EQ(node->getGLProgramState(), own);
    EXPECT_EQ(late->getGLProgramState(), grayState());

    node->setGLProgramState(grayState());
    node->setGrayEnabled(false, true);
    EXPECT_FALSE(kxChild->isGrayEnabled());
    EXPECT_EQ(plain->getGLProgramState(), plainBefore);
    EXPECT_EQ(late->getGLProgramState(), plainBefore);
    EXPECT_EQ(node->getGLProgramState(), plainBefore);
}

} // namespace
} // namespace kxshader_test

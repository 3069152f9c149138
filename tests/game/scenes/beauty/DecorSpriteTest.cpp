/*
 * Checks a sticker sprite from loading to leaving the scene. A small picture written for each test
 * lets the sticker load by name, and its clone is compared property by property, including the
 * click handler. Touch checks call the touch handler directly under a virtual clock, and the
 * farewell animation is followed by stepping frames until the sticker has left its parent.
 */
#include "game/scenes/beauty/DecorSprite.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/support/ImageCompare.h"

namespace beauty_test {
namespace {

using engine::Vec2;
using testing_support::ImageCompare;

class DecorSpriteTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        if (HasFatalFailure()) return;
        // The test's own "res/" folder is on the search path, so the stickers find this file as
        // "game/star.png".
        writePng(ImageCompare::solid(20, 10, engine::Color4B(200, 40, 90, 255)), "res/game/star.png");
    }
};

TEST_F(DecorSpriteTest, CreateLoadsThePictureOrGivesNull) {
    DecorSprite* sticker = DecorSprite::create("game/star.png");
    ASSERT_NE(sticker, nullptr);
    ASSERT_NE(sticker->getTexture(), nullptr);
    EXPECT_EQ(sticker->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(sticker->getSpriteFileName(), "game/star.png");
    EXPECT_EQ(DecorSprite::create("game/missing.png"), nullptr);
}

// A clone is a sticker with the same picture, look, placement, properties and children; a sticker
// without a picture clones too, still without one.
TEST_F(DecorSpriteTest, CloneKeepsPictureLookAndChildren) {
    DecorSprite* sticker = DecorSprite::create("game/star.png");
    ASSERT_NE(sticker, nullptr);
    sticker->setPosition(Vec2(30, 40));
    sticker->setScale(1.5f);
    sticker->setRotation(25);
    sticker->setOpacity(120);
    sticker->setColor(engine::Color3B(10, 200, 30));
    sticker->setBlendFunc(engine::BlendFunc{GL_ONE, GL_ONE});
    sticker->setUserString("p004_deco");
    sticker->addChild(DecorSprite::create("game/star.png"));
    int clicks = 0;
    // The handler counts into a local variable by reference, so calling the copy's handler below
    // raises this same counter and shows that the handler was carried over.
    sticker->setOnClick([&clicks](engine::Node*, KXTouchEvent*) { ++clicks; });

    auto* copy = dynamic_cast<DecorSprite*>(sticker->clone(true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), sticker->getTexture());
    EXPECT_EQ(copy->getSpriteFileName(), "game/star.png");
    EXPECT_TRUE(copy->getPosition().equals(Vec2(30, 40), 1e-4f));
    EXPECT_FLOAT_EQ(copy->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(copy->getRotation(), 25);
    EXPECT_EQ(copy->getOpacity(), 120);
    EXPECT_EQ(copy->getColor(), engine::Color3B(10, 200, 30));
    EXPECT_EQ(copy->getBlendFunc().src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(copy->getBlendFunc().dst, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(copy->getUserString(), "p004_deco");
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DecorSprite*>(copy->getChildren().front()), nullptr);
    ASSERT_TRUE(copy->getOnClick());
    copy->getOnClick()(copy, nullptr);
    EXPECT_EQ(clicks, 1);

    DecorSprite* blank = DecorSprite::create();
    ASSERT_NE(blank, nullptr);
    // Only the name is set and no picture is loaded, so the clone must take over the name without
    // a texture behind it. The copy then goes through a frame in the running scene.
    blank->setSpriteFileName("game/never_loaded.png");
    auto* blankCopy = dynamic_cast<DecorSprite*>(blank->clone(false, false));
    ASSERT_NE(blankCopy, nullptr);
    EXPECT_EQ(blankCopy->getSpriteFileName(), "game/never_loaded.png");
    m_scene->addChild(blankCopy);
    step();
}

// The touch start is recorded before the owner's answer, also when the owner refuses the touch.
TEST_F(DecorSpriteTest, TouchStartIsRecordedEvenWhenRefused) {
    DecorSprite* sticker = DecorSprite::create("game/star.png");
    ASSERT_NE(sticker, nullptr);
    sticker->setPosition(Vec2(70, 80));
    sticker->setOnTouchAble([](engine::Node*, KXTouchEvent*) { return false; });
    // Moves the virtual clock from the fixture's 10 s to 25 s before the touch. No frame is
    // stepped until the check, so the recorded time can be compared exactly.
    engine::Clock::setVirtualMicroseconds(25'000'000);
    KXTouchEvent event;
    EXPECT_FALSE(sticker->doEventTouchAble(sticker, &event));
    EXPECT_TRUE(sticker->getTouchBeganPosition().equals(Vec2(70, 80), 1e-4f));
    EXPECT_EQ(sticker->getTouchBeganTime(), KXUtils::millisecond());

    // Without a handler the touch is accepted, and the new position replaces the one recorded at
    // the refused touch.
    sticker->setOnTouchAble(nullptr);
    sticker->setPosition(Vec2(5, 6));
    EXPECT_TRUE(sticker->doEventTouchAble(sticker, &event));
    EXPECT_TRUE(sticker->getTouchBeganPosition().equals(Vec2(5, 6), 1e-4f));
}

TEST_F(DecorSpriteTest, PlayBezierActionFadesAndLeaves) {
    DecorSprite* sticker = DecorSprite::create("game/star.png");
    ASSERT_NE(sticker, nullptr);
    m_scene->addChild(sticker);
    sticker->PlayBezierAction();
    // After 0.3 s, or 18 frames, the sticker must be fading but still attached. Its end is then
    // read from the scene's child count, because nothing here keeps the sticker alive once it has
    // left its parent.
    stepSeconds(0.3f);
    EXPECT_EQ(sticker->getParent(), m_scene);
    EXPECT_LT(sticker->getOpacity(), 255);
    EXPECT_TRUE(stepUntil([&] { return m_scene->getChildrenCount() == 0; }, 0.4f));
}

} // namespace
} // namespace beauty_test

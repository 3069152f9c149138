#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/LayerColor.h"
#include "tests/framework/sprite/SpriteFixture.h"

#include <gtest/gtest.h>

namespace kxsprite_test {
namespace {

// Counts the loads that really start.
class CountingSprite : public KXSprite {
public:
    static CountingSprite* create(const std::string& file) {
        return make(new CountingSprite(), [&](CountingSprite* s) { return s->initWithFile(file, true); });
    }
    void loadSpriteTexture(bool async) override {
        ++loads;
        KXSprite::loadSpriteTexture(async);
    }
    using KXSprite::loadSpriteTexture;
    int loads = 0;
};

using KXSpriteLookTest = SpriteFixture;

// Suffix swaps: a suffix is added or taken off the file name and loads only when the name changes;
// suffix "|" shows the whole file given and goes back to the normal file, or without one to the
// picture shown before.
TEST_F(KXSpriteLookTest, SuffixSwapsFollowTheFileName) {
    struct Step {
        bool add;
        const char* suffix;
        const char* extra;
        const char* shown;
        int loads;
    };
    struct Case {
        const char* name;
        const char* normal;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"suffix", "", {{true, "_sel", "", "btn_sel.png", 1}, {true, "_sel", "", "btn_sel.png", 1}, {false, "_sel", nullptr, "btn.png", 2}, {false, "_sel", nullptr, "btn.png", 2}}},
        {"whole file to normal", "normal.png", {{true, "|", "x.png", "x.png", 1}, {false, "|", nullptr, "normal.png", 2}}},
        {"whole file, no normal", "", {{true, "|", "x.png", "x.png", 1}, {true, "|", "btn_sel.png", "btn_sel.png", 2}, {false, "|", nullptr, "btn.png", 3}}},
        {"whole file twice", "", {{true, "|", "x.png", "x.png", 1}, {false, "|", nullptr, "btn.png", 2}, {false, "|", nullptr, "btn.png", 2}}},
        {"whole file without a name", "", {{true, "|", "", "btn.png", 0}, {false, "|", nullptr, "btn.png", 0}}},
    };
    for (const Case& c : cases) {
        CountingSprite* sprite = CountingSprite::create("btn.png");
        sprite->setNormalFileName(c.normal);
        for (const Step& s : c.steps) {
            if (s.add)
                sprite->loadSpriteTextureAddSuffix(s.suffix, s.extra, false);
            else
                sprite->loadSpriteTextureRemoveSuffix(s.suffix, false);
            EXPECT_TRUE(shows(sprite, s.shown)) << c.name << ": " << (s.add ? "add " : "remove ") << s.suffix;
            EXPECT_EQ(sprite->getSpriteFileName(), s.shown) << c.name;
            EXPECT_EQ(sprite->loads, s.loads) << c.name << ": " << s.shown;
        }
    }

    KXSprite* unnamed = KXSprite::create();
    unnamed->loadSpriteTextureAddSuffix("_sel", "", false);
    unnamed->loadSpriteTextureRemoveSuffix("_sel", false);
    EXPECT_EQ(unnamed->getTexture(), nullptr);
    EXPECT_EQ(unnamed->getSpriteFileName(), "");
}

// The selected look follows a press of the finger and the selected state; the disabled look follows
// the enabled state, by suffix or by whole file (without a normal file it returns to the picture
// shown before).
TEST_F(KXSpriteLookTest, SelectedAndDisabledLooks) {
    KXSprite* sprite = KXSprite::spriteWithFile("btn.png");
    sprite->setPosition(100, 100);
    m_scene->addChild(sprite);
    sprite->setOnClick([](engine::Node*, KXTouchEvent*) {});
    sprite->setSelectedSpriteSuffix("_sel", "", false);
    began(1, 100, 100);
    EXPECT_TRUE(shows(sprite, "btn_sel.png"));
    ended(1, 100, 100);
    EXPECT_TRUE(shows(sprite, "btn.png"));
    sprite->setIsSelected(true);
    EXPECT_TRUE(shows(sprite, "btn_sel.png"));
    sprite->setIsSelected(false);
    EXPECT_TRUE(shows(sprite, "btn.png"));

    sprite->setDisabledSpriteSuffix("_dis", "");
    sprite->setEnabled(false, false);
    EXPECT_TRUE(shows(sprite, "btn_dis.png"));
    EXPECT_FALSE(sprite->isEnabled());
    sprite->setEnabled(true, false);
    EXPECT_TRUE(shows(sprite, "btn.png"));

    sprite->setDisabledFileName("x.png");
    sprite->setEnabled(true, false);
    EXPECT_TRUE(shows(sprite, "btn.png"));
    sprite->setEnabled(false, false);
    EXPECT_TRUE(shows(sprite, "x.png"));
    sprite->setEnabled(true, false);
    EXPECT_TRUE(shows(sprite, "btn.png"));
}

// A child of z-order -1 draws under the picture, the protected node's content above it, and a child of
// z-order 0 above both; the protected node is no child and follows the sprite's life and opacity.
TEST_F(KXSpriteLookTest, ProtectedNodeDrawsBetweenPictureAndChildren) {
    KXSprite* sprite = KXSprite::create("btn.png", true);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(16, 16);
    sprite->setScale(4.0f);
    // In the sprite's space (10 × 6): under it all round, over a square of it, over one corner.
    engine::LayerColor* under = engine::LayerColor::create(BLUE, 14, 10);
    under->setPosition(-2, -2);
    sprite->addChild(under, -1);
    engine::LayerColor* overlay = engine::LayerColor::create(GREEN, 4, 4);
    overlay->setPosition(1, 1);
    sprite->getProtectedNode()->addChild(overlay);
    engine::LayerColor* top = engine::LayerColor::create(YELLOW, 2, 2);
    top->setPosition(0, 0);
    sprite->addChild(top, 0);

    engine::Image* image = draw(sprite);
    EXPECT_TRUE(pixelNear(image, 10, 10, BLUE)) << "under";
    EXPECT_TRUE(pixelNear(image, 50, 30, RED)) << "picture";
    EXPECT_TRUE(pixelNear(image, 28, 28, GREEN)) << "protected";
    EXPECT_TRUE(pixelNear(image, 22, 22, YELLOW)) << "child";

    EXPECT_EQ(sprite->getChildrenCount(), 2u);
    EXPECT_EQ(sprite->getProtectedNode()->getParent(), nullptr);
    EXPECT_FALSE(sprite->getProtectedNode()->isRunning());
    m_scene->addChild(sprite);
    EXPECT_TRUE(sprite->getProtectedNode()->isRunning());
    sprite->setOpacity(100);
    EXPECT_EQ(overlay->getDisplayedOpacity(), 100);
    sprite->setCascadeOpacityEnabled(false);
    EXPECT_EQ(overlay->getDisplayedOpacity(), 255);
    sprite->retain();
    sprite->removeFromParent();
    EXPECT_FALSE(sprite->getProtectedNode()->isRunning());
    sprite->release();
}

// The picture rectangles: the content rectangle in the node, its bounding box in the world, and the
// size with the scale (a mirrored axis counts as its size).
TEST_F(KXSpriteLookTest, ContentRectangles) {
    KXSprite* sprite = KXSprite::spriteWithFile("btn.png");
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    parent->addChild(sprite);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(10, 20);
    sprite->setScale(-2.0f, 3.0f);
    EXPECT_EQ(sprite->getContentRectInNode(), engine::Rect(0, 0, 10, 6));
    const engine::Rect world = sprite->getContentRectInWorld();
    EXPECT_FLOAT_EQ(world.origin.x, 90);
    EXPECT_FLOAT_EQ(world.origin.y, 70);
    EXPECT_FLOAT_EQ(world.size.width, 20);
    EXPECT_FLOAT_EQ(world.size.height, 18);
    EXPECT_EQ(sprite->getContentScaleSize(), engine::Size(20, 18));
    EXPECT_EQ(KXBase::nodeKXInstanceType(sprite), KXBase::KX_INSTANCE_SPRITE);
}

// A clone of a lazy sprite is lazy under the same name and loads the same picture; a clone of a loaded
// one shows the same texture with the same look.
TEST_F(KXSpriteLookTest, ClonesKeepTheLoadState) {
    KXSprite* lazy = KXSprite::spriteWithoutLoad("btn.png");
    lazy->setOnClick([](engine::Node*, KXTouchEvent*) {});
    auto* lazyCopy = dynamic_cast<KXSprite*>(lazy->clone(true, true));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_TRUE(lazyCopy->isClickAble());
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), "btn.png");
    EXPECT_TRUE(shows(lazyCopy, "base/none.png"));
    lazyCopy->loadSpriteTexture(false);
    EXPECT_TRUE(shows(lazyCopy, "btn.png"));

    KXSprite* loaded = KXSprite::spriteWithFile("x.png");
    loaded->setFlippedX(true);
    loaded->setOpacity(70);
    loaded->setPosition(12, 34);
    loaded->setUserTag(7);
    loaded->getProtectedNode()->addChild(KXSprite::spriteWithFile("btn.png"), 3);
    loaded->addChild(KXSprite::spriteWithoutLoad("btn_sel.png"), -2, 5);
    loaded->addChild(engine::Sprite::create("x.png"));
    auto* copy = dynamic_cast<KXSprite*>(loaded->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(12, 34));
    EXPECT_FLOAT_EQ(copy->getUserTag(), 7);
    ASSERT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u);
    auto* protectedCopy = dynamic_cast<KXSprite*>(copy->getProtectedNode()->getChildren().at(0));
    ASSERT_NE(protectedCopy, nullptr);
    EXPECT_TRUE(shows(protectedCopy, "btn.png"));
    EXPECT_EQ(protectedCopy->getLocalZOrder(), 3);
    ASSERT_EQ(copy->getChildrenCount(), 1u) << "plain children only with others";
    auto* childCopy = dynamic_cast<KXSprite*>(copy->getChildByTag(5));
    ASSERT_NE(childCopy, nullptr);
    EXPECT_FALSE(childCopy->isSpriteLoaded());
    EXPECT_EQ(childCopy->getSpriteFileName(), "btn_sel.png");
    EXPECT_EQ(childCopy->getLocalZOrder(), -2);
    EXPECT_TRUE(copy->isSpriteLoaded());
    EXPECT_TRUE(shows(copy, "x.png"));
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_EQ(copy->getOpacity(), 70);
}

} // namespace
} // namespace kxsprite_test

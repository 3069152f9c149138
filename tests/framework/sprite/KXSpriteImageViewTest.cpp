#include "MVFramework/sprite/KXSpriteImageView.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/framework/sprite/SpriteFixture.h"

#include <gtest/gtest.h>

namespace kxsprite_test {
namespace {

class KXSpriteImageViewTest : public SpriteFixture {
protected:
    // Whether the nine-slice sprite draws that resource picture.
    static ::testing::AssertionResult showsPicture(const KXSpriteImageView* view, const std::string& name) {
        const engine::Sprite* inner = view->getScale9Sprite()->getSprite();
        if (!inner) return ::testing::AssertionFailure() << "shows no picture";
        return shows(inner, name);
    }
};

// With nine-slice on, the 2-pixel border of a 6 × 6 picture stays 2 pixels wide when the view is
// 48 × 48 and the middle stretches; with it off the whole picture is scaled by 8.
TEST_F(KXSpriteImageViewTest, NineSliceSizesOnMesa) {
    struct Probe {
        int x, y;
        engine::Color4B colour;
    };
    struct Case {
        bool nineSlice;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {true, {{9, 30, RED}, {11, 30, GREEN}, {30, 11, GREEN}, {52, 52, GREEN}, {54, 30, RED}, {30, 55, RED}, {9, 9, RED}}},
        {false, {{9, 30, RED}, {20, 30, RED}, {30, 20, RED}, {30, 30, GREEN}, {39, 39, GREEN}, {45, 30, RED}}},
    };
    for (const Case& c : cases) {
        KXSpriteImageView* view = KXSpriteImageView::create("frame.png", true);
        ASSERT_NE(view, nullptr);
        textureOf("frame.png")->setAliasTexParameters();
        view->setCapInsets(engine::Rect(2, 2, 2, 2));
        view->setScale9Enabled(c.nineSlice);
        view->setAnchorPoint(engine::Vec2::ZERO);
        view->setPosition(8, 8);
        view->setContentSize(engine::Size(48, 48));
        engine::Scale9Sprite* inner = view->getScale9Sprite();
        EXPECT_EQ(inner->getContentSize(), c.nineSlice ? engine::Size(48, 48) : engine::Size(6, 6));
        EXPECT_FLOAT_EQ(inner->getScaleX(), c.nineSlice ? 1.0f : 8.0f);
        EXPECT_FLOAT_EQ(inner->getScaleY(), c.nineSlice ? 1.0f : 8.0f);
        engine::Image* image = draw(view);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(pixelNear(image, p.x, p.y, p.colour)) << "nine-slice " << c.nineSlice << " at " << p.x << "," << p.y;
        EXPECT_TRUE(pixelNear(image, 60, 30, engine::Color4B(0, 0, 0, 0))) << "outside";
    }
}

// In keep mode the first content size set stays and new pictures are fitted to it; until one is set
// each picture brings its own size; without keep mode the picture's size always wins.
TEST_F(KXSpriteImageViewTest, KeepModeFitsNewPicturesToTheKeptSize) {
    struct Case {
        bool keep;
        bool sized;
        engine::Size afterBtn, afterX;
    };
    const std::vector<Case> cases = {
        {true, true, {40, 20}, {40, 20}},
        {true, false, {10, 6}, {4, 4}},
        {false, true, {10, 6}, {4, 4}},
    };
    for (const Case& c : cases) {
        KXSpriteImageView* view = KXSpriteImageView::create("normal.png", true);
        view->keepContentSize(c.keep);
        if (c.sized) {
            view->setContentSize(engine::Size(40, 20));
            view->setContentSize(engine::Size(50, 50));
            EXPECT_EQ(view->getContentSize(), c.keep ? engine::Size(40, 20) : engine::Size(50, 50));
        }
        view->loadSpriteTexture("btn.png", false, true);
        EXPECT_TRUE(showsPicture(view, "btn.png"));
        EXPECT_EQ(view->getContentSize(), c.afterBtn) << "keep " << c.keep << " sized " << c.sized;
        engine::Scale9Sprite* inner = view->getScale9Sprite();
        EXPECT_FLOAT_EQ(inner->getScaleX() * inner->getContentSize().width, c.afterBtn.width);
        EXPECT_FLOAT_EQ(inner->getScaleY() * inner->getContentSize().height, c.afterBtn.height);
        view->loadSpriteTexture("x.png", false, true);
        EXPECT_EQ(view->getContentSize(), c.afterX) << "keep " << c.keep << " sized " << c.sized;
        EXPECT_EQ(inner == view->getScale9Sprite(), false) << "a load makes a fresh nine-slice sprite";
    }
}

// Grey turns the nine-slice picture grey and sets the mix-in's state; back to normal shows the colour.
TEST_F(KXSpriteImageViewTest, GreyState) {
    KXSpriteImageView* view = KXSpriteImageView::create("btn.png", true);
    view->setAnchorPoint(engine::Vec2::ZERO);
    view->setContentSize(engine::Size(64, 64));
    view->setGrayEnabled(true, false);
    EXPECT_TRUE(view->isGrayEnabled());
    EXPECT_EQ(view->getScale9Sprite()->getState(), engine::Scale9Sprite::State_e::GRAY);
    EXPECT_TRUE(pixelNear(draw(view), 32, 32, engine::Color4B(76, 76, 76, 255), 3));
    view->setGrayEnabled(false, false);
    EXPECT_FALSE(view->isGrayEnabled());
    EXPECT_EQ(view->getScale9Sprite()->getState(), engine::Scale9Sprite::State_e::NORMAL);
    EXPECT_TRUE(pixelNear(draw(view), 32, 32, RED));
}

// A lazy view shows the stand-in; an asynchronous load still loads within the call; unloading and the
// suffix swaps go through the same picture.
TEST_F(KXSpriteImageViewTest, LazyViewLoadsAtOnce) {
    KXSpriteImageView* view = KXSpriteImageView::create();
    view->setSpriteFileName("btn.png");
    view->loadLazySpriteTexture();
    EXPECT_FALSE(view->isSpriteLoaded());
    EXPECT_TRUE(showsPicture(view, "base/none.png"));
    EXPECT_EQ(view->getContentSize(), engine::Size(2, 2));

    view->loadSpriteTexture(true);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    EXPECT_TRUE(view->isSpriteLoaded());
    EXPECT_TRUE(showsPicture(view, "btn.png"));
    EXPECT_EQ(view->getContentSize(), engine::Size(10, 6));
    EXPECT_EQ(view->getTexture(), nullptr) << "the sprite part draws nothing";

    view->loadSpriteTextureAddSuffix("_sel", "", false);
    EXPECT_TRUE(showsPicture(view, "btn_sel.png"));
    view->unloadSpriteTexture();
    EXPECT_TRUE(showsPicture(view, "base/none.png"));
    EXPECT_EQ(view->getSpriteFileName(), "btn_sel.png");

    view->loadSpriteTexture("half.png", true, false);
    ASSERT_TRUE(showsPicture(view, "half.png"));
    EXPECT_FALSE(view->getScale9Sprite()->getSprite()->getTexture()->hasPremultipliedAlpha());
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    KXSpriteImageView* straight = KXSpriteImageView::create("half2.png", false);
    EXPECT_FALSE(straight->getScale9Sprite()->getSprite()->getTexture()->hasPremultipliedAlpha());
}

// A clone of a lazy view has no picture yet, keeps the name and loads on request; a clone of a loaded
// view shows the same picture at the same kept size with the same nine-slice settings.
TEST_F(KXSpriteImageViewTest, ClonesKeepTheLoadState) {
    KXSpriteImageView* lazy = KXSpriteImageView::create();
    lazy->setSpriteFileName("btn.png");
    lazy->loadLazySpriteTexture();
    auto* lazyCopy = dynamic_cast<KXSpriteImageView*>(lazy->clone(true, false));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_EQ(lazyCopy->getScale9Sprite()->getSprite(), nullptr);
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), "btn.png");
    lazyCopy->loadSpriteTexture(false);
    EXPECT_TRUE(showsPicture(lazyCopy, "btn.png"));

    KXSpriteImageView* loaded = KXSpriteImageView::create("frame.png", true);
    loaded->setPosition(3, 4);
    loaded->setOpacity(120);
    loaded->addChild(KXSpriteImageView::create("btn.png", true), 2, 9);
    loaded->keepContentSize(true);
    loaded->setContentSize(engine::Size(30, 12));
    loaded->setCapInsets(engine::Rect(2, 2, 2, 2));
    loaded->setScale9Enabled(true);
    auto* copy = dynamic_cast<KXSpriteImageView*>(loaded->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(showsPicture(copy, "frame.png"));
    EXPECT_EQ(copy->getContentSize(), engine::Size(30, 12));
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getCapInsets(), engine::Rect(2, 2, 2, 2));
    EXPECT_EQ(copy->getScale9Sprite()->getContentSize(), engine::Size(30, 12));
    EXPECT_EQ(copy->getPosition(), engine::Vec2(3, 4));
    EXPECT_EQ(copy->getOpacity(), 120);
    auto* child = dynamic_cast<KXSpriteImageView*>(copy->getChildByTag(9));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(showsPicture(child, "btn.png"));

    KXSpriteImageView* unsized = KXSpriteImageView::create("btn.png", true);
    auto* unsizedCopy = dynamic_cast<KXSpriteImageView*>(unsized->clone(false, false));
    EXPECT_EQ(unsizedCopy->getContentSize(), engine::Size(10, 6));
}

} // namespace
} // namespace kxsprite_test

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "game/common/helpers/GameUtils.h"
#include "tests/game/common/ServicesGLFixture.h"

#include <vector>

namespace {

using testing_support::ImageCompare;

// An RGBA picture whose pixel alphas are given row by row from the top (colour white).
engine::RefPtr<engine::Image> alphaPicture(int width, int height, const std::vector<int>& alphas) {
    std::vector<std::uint8_t> data;
    for (int a : alphas) data.insert(data.end(), {255, 255, 255, static_cast<std::uint8_t>(a)});
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithRawData(data.data(), data.size(), width, height, engine::Image::PixelFormat_e::RGBA8888, false));
    engine::RefPtr<engine::Image> held(image);
    image->release();
    return held;
}

class PixelTests : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        if (HasFatalFailure()) return;
        runScene(64, 64);
        // 8 × 4: the left half opaque red, the right half transparent.
        engine::Image* half = ImageCompare::solid(8, 4, engine::Color4B(255, 0, 0, 255));
        ImageCompare::fillRect(*half, 4, 0, 4, 4, engine::Color4B(0, 0, 0, 0));
        writePicture("half.png", half);
    }

    KXSprite* halfSprite() {
        KXSprite* sprite = KXSprite::create("half.png", true);
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }
};

TEST_F(PixelTests, ThePixelTestReadsAlphaFromTheBottomRowUpAndTellsOutsidePoints) {
    // Rows from the top: the bottom-left pixel is the only opaque one; the top row holds 50 and 51.
    auto picture = alphaPicture(2, 2, {50, 51, 255, 0});
    const struct {
        engine::Vec2 point;
        int expected;
    } cases[] = {
        {{0, 0}, 0},       // bottom left, opaque
        {{1, 0}, 1},       // alpha 0
        {{0, 1}, 1},       // alpha exactly 50: transparent at threshold 50
        {{1, 1}, 0},       // alpha 51: painted
        {{1.9f, 1.9f}, 0}, // truncated toward zero
        {{2, 0}, -1},      // x = width
        {{0, 2}, -1},      // y = height
        {{-0.5f, 0}, -1},
        {{0, -0.1f}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtils::isTransparentPoint(picture.get(), c.point, 50), c.expected) << c.point.x << "," << c.point.y;
    EXPECT_EQ(GameUtils::isTransparentPoint(nullptr, {0, 0}, 50), -1);
}

TEST_F(PixelTests, ANodeRenderedToAPictureKeepsItsScalePositionAndAnchor) {
    KXSprite* sprite = halfSprite();
    m_scene->addChild(sprite);
    sprite->setPosition(engine::Vec2(30, 20));
    sprite->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
    sprite->setScaleX(2);
    sprite->setScaleY(3);

    engine::Image* image = GameUtils::createImageFromNode(sprite, engine::Vec2(2, 3));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 12);
    // Drawn from the picture's corner at the scale given: the left half painted, the right half clear.
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {1, 1}, 50), 0);
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {7, 11}, 50), 0);
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {9, 1}, 50), 1);
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {15, 11}, 50), 1);
    image->release();

    EXPECT_EQ(sprite->getPosition(), engine::Vec2(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);

    // At another scale than its own the picture keeps the size of the current box (clipped).
    image = GameUtils::createImageFromNode(sprite, engine::Vec2(1, 1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {3, 1}, 50), 0);
    EXPECT_EQ(GameUtils::isTransparentPoint(image, {5, 1}, 50), 1);
    image->release();
}

TEST_F(PixelTests, APointOfANodeIsPaintedOnlyOnItsOpaquePixels) {
    KXSprite* sprite = halfSprite();
    m_scene->addChild(sprite);
    sprite->setVisible(false);
    EXPECT_TRUE(GameUtils::isOpacityPoint(sprite, {1, 1}, {1, 1}, true));
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(GameUtils::isOpacityPoint(sprite, {6, 1}, {1, 1}, false));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(GameUtils::isOpacityPoint(sprite, {20, 1}, {1, 1}, true));
    EXPECT_TRUE(sprite->isVisible());
    // The point is scaled with the picture.
    sprite->setScale(2);
    EXPECT_TRUE(GameUtils::isOpacityPoint(sprite, {3.5f, 1}, {2, 2}, true));
    EXPECT_FALSE(GameUtils::isOpacityPoint(sprite, {4.5f, 1}, {2, 2}, true));
}

TEST_F(PixelTests, ABoxUnderOnePixelGivesNoPictureAndNothingPainted) {
    KXSprite* sprite = halfSprite();
    m_scene->addChild(sprite);
    sprite->setScale(0.1f);
    EXPECT_EQ(GameUtils::createImageFromNode(sprite, {0.1f, 0.1f}), nullptr);
    EXPECT_FALSE(GameUtils::isOpacityPoint(sprite, {0, 0}, {0.1f, 0.1f}, true));
    std::vector<int> cells{7};
    GameUtils::initBubble(sprite, 2, 2, cells, true);
    EXPECT_TRUE(cells.empty());
}

TEST_F(PixelTests, TheBubbleGridMarksTransparentCellsAndRestoresVisibilityAndOpacity) {
    KXSprite* sprite = halfSprite();
    m_scene->addChild(sprite);
    sprite->setOpacity(90);
    sprite->setVisible(false);
    std::vector<int> cells{5, 5};
    GameUtils::initBubble(sprite, 2, 1, cells, false);
    EXPECT_EQ(cells, (std::vector<int>{0, -1}));
    EXPECT_EQ(sprite->getOpacity(), 90);
    EXPECT_FALSE(sprite->isVisible());

    GameUtils::initBubble(sprite, 4, 2, cells, true);
    EXPECT_EQ(cells, (std::vector<int>{0, 0, -1, -1, 0, 0, -1, -1}));
    EXPECT_TRUE(sprite->isVisible());

    GameUtils::initBubble(sprite, 0, 3, cells, true);
    EXPECT_TRUE(cells.empty());
}

TEST_F(PixelTests, TheBlankShareSamplesEveryFourthPixelAndIsZeroForAnEmptyPicture) {
    // 8 × 8 samples at columns 0 and 4 of rows 0 and 4: three of the four are blank (alpha 30 or less).
    std::vector<int> alphas(64, 255);
    alphas[0] = 30;      // row 0, column 0
    alphas[4] = 0;       // row 0, column 4
    alphas[4 * 8] = 31;  // row 4, column 0: painted
    alphas[4 * 8 + 4] = 10;
    alphas[1] = 0;       // not sampled
    EXPECT_FLOAT_EQ(GameUtils::getImgBlankspace(alphaPicture(8, 8, alphas).get()), 0.75f);
    // 5 × 5 rounds up to 2 × 2 samples.
    EXPECT_FLOAT_EQ(GameUtils::getImgBlankspace(alphaPicture(5, 5, std::vector<int>(25, 0)).get()), 1.0f);
    engine::RefPtr<engine::Image> empty(engine::Image::create());
    EXPECT_FLOAT_EQ(GameUtils::getImgBlankspace(empty.get()), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::getImgBlankspace(nullptr), 0.0f);
}

TEST_F(PixelTests, ThePaintedRunIsMeasuredFromTheSpritesPaintedEdge) {
    // A 40 × 10 texture painted on columns 0 to 9 and 30 to 39.
    writePicture("bar.png", 10, 10, engine::Color4B(0, 0, 255, 255));
    engine::RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(40, 10));
    ASSERT_TRUE(texture);
    KXSprite* bar = KXSprite::create("bar.png", true);
    bar->setAnchorPoint(engine::Vec2::ZERO);
    engine::RefPtr<KXSprite> held(bar);
    texture->beginWithClear(0, 0, 0, 0);
    bar->setPosition(engine::Vec2(0, 0));
    static_cast<engine::Node*>(bar)->visit();
    bar->setPosition(engine::Vec2(30, 0));
    static_cast<engine::Node*>(bar)->visit();
    texture->end();
    m_renderer->render();

    // Sprites whose world rectangle spans a given range of columns (a 1 × 10 picture scaled along x).
    writePicture("column.png", 1, 10, engine::Color4B(0, 255, 0, 255));
    auto probe = [&](float left, float width) {
        KXSprite* sprite = KXSprite::create("column.png", true);
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(engine::Vec2(left, 0));
        sprite->setScaleX(width);
        float offset = -1;
        int result = GameUtils::getCollideWidth(texture.get(), sprite, &offset);
        return std::pair<int, float>(result, offset);
    };
    EXPECT_EQ(probe(0, 20), (std::pair<int, float>(10, 0)));    // left edge on paint
    EXPECT_EQ(probe(5, 20), (std::pair<int, float>(5, 0)));     // from column 5 to the end of the paint
    EXPECT_EQ(probe(20, 12), (std::pair<int, float>(-3, 9)));   // paint only at the right edge, columns 30 to 32
    EXPECT_EQ(probe(12, 21), (std::pair<int, float>(-4, 17)));  // the right edge (33) on paint wins over the gap
    EXPECT_EQ(probe(12, 10), (std::pair<int, float>(0, 11)));   // no paint: every column stepped over
}

} // namespace

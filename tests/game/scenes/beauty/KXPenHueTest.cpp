#include "game/scenes/beauty/nails/KXPenHue.h"
#include "game/scenes/beauty/nails/SpriteWithHue.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace beauty_test {
namespace {

using engine::Vec2;
using testing_support::ImageCompare;

constexpr float kPi = std::numbers::pi_v<float>;

// The hue shader from the built resources, brush pictures written as PNG files, the virtual clock for
// the advance throttle, and the 64×64 frame; pixels are read from the top left.
class KXPenHueTest : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        m_paths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({RESOURCE_DIR "/"});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(5'000'000);
        KXUtils::resetState();
        KXCanvas::setUseRenderQueueMode(true);
        m_red = writePng(ImageCompare::solid(4, 4, engine::Color4B(255, 0, 0, 255)), "red.png");
    }
    void TearDown() override {
        KXUtils::resetState();
        engine::Clock::useVirtual(false);
        engine::FileUtils::getInstance()->setSearchPaths(m_paths);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        GLFixture::TearDown();
    }

    KXPenHue* pen(int step = 1) {
        KXPenHue* p = KXPenHue::create(m_red.c_str());
        EXPECT_NE(p, nullptr);
        if (p) p->setDrawStep(step);
        return p;
    }
    // A pen drawing into a 64×64 canvas node, so stamps inside it count.
    KXPenHue* penOnCanvas(int step = 1) {
        KXPenHue* p = pen(step);
        m_canvas = engine::Node::create();
        m_canvas->setContentSize(engine::Size(64, 64));
        m_canvas->addChild(p);
        return p;
    }
    engine::Image* draw(engine::Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }

    std::vector<std::string> m_paths;
    std::string m_red;
    engine::Node* m_canvas = nullptr;
};

// The closed form: diagonal c + (1 - c)/3, (1,2) (2,3) (3,1) (1 - c)/3 + s/√3, the others minus.
std::array<float, 9> closedForm(float h, float alpha) {
    const float c = std::cos(h), s = std::sin(h);
    const float d = c + (1 - c) / 3, p = (1 - c) / 3 + s / std::sqrt(3.0f), m = (1 - c) / 3 - s / std::sqrt(3.0f);
    std::array<float, 9> rows = {d, p, m, m, d, p, p, m, d};
    for (float& v : rows) v *= alpha;
    return rows;
}

TEST_F(KXPenHueTest, HueMatrixTable) {
    struct Case {
        float hue;
        float alpha;
    };
    const Case cases[] = {{0, 1}, {2 * kPi / 3, 1}, {1.0f, 1}, {-2.5f, 1}, {kPi, 1}, {0.7f, 128.0f / 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        const auto m = SpriteWithHue::hueMatrix(c.hue, c.alpha);
        const auto expected = closedForm(c.hue, c.alpha);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5f) << i;
        // Grey stays grey (times alpha).
        for (int r = 0; r < 3; ++r) EXPECT_NEAR((m[r * 3] + m[r * 3 + 1] + m[r * 3 + 2]) * 0.5f, 0.5f * c.alpha, 1e-5f);
    }
    const auto identity = SpriteWithHue::hueMatrix(0, 1);
    const auto third = SpriteWithHue::hueMatrix(2 * kPi / 3, 1);
    const float eye[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float turn[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(identity[i], eye[i], 1e-6f);
        EXPECT_NEAR(third[i], turn[i], 1e-5f);
    }
}

// Drawn: hue 0 leaves red red; 2π/3 turns red into blue (the matrix's first column); at opacity 128
// the colour and the alpha are both halved (premultiplied).
TEST_F(KXPenHueTest, RenderedHueTurnsRedIntoBlue) {
    struct Case {
        float hue;
        std::uint8_t opacity;
        engine::Color4B expected;
    };
    const Case cases[] = {
        {0, 255, engine::Color4B(255, 0, 0, 255)},
        {2 * kPi / 3, 255, engine::Color4B(0, 0, 255, 255)},
        {4 * kPi / 3, 255, engine::Color4B(0, 255, 0, 255)},
        {2 * kPi / 3, 128, engine::Color4B(0, 0, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        SpriteWithHue* stamp = SpriteWithHue::create(m_red);
        ASSERT_NE(stamp, nullptr);
        ASSERT_GE(stamp->getHueLocation(), 0);
        stamp->setPosition(Vec2(32, 32));
        stamp->setScale(4);
        stamp->setHue(c.hue);
        stamp->setOpacity(c.opacity);
        EXPECT_NEAR(stamp->alpha(), c.opacity / 255.0f, 1e-6f);
        engine::Image* image = draw(stamp);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(ImageCompare::pixelNear(*image, 32, 32, c.expected, 2));
    }
}

// Each stamp keeps its own uniforms: two pens of different hues drawing in one frame each keep theirs.
TEST_F(KXPenHueTest, TwoPensInOneFrameKeepTheirHues) {
    KXPenHue* blue = pen(2);
    KXPenHue* green = pen(2);
    blue->setPenHue(120);
    green->setPenHue(240);
    engine::RenderTexture* target = engine::RenderTexture::create(64, 64);
    ASSERT_NE(target, nullptr);
    beginFrame();
    target->begin();
    blue->drawLine(Vec2(8, 16), Vec2(56, 16));
    green->drawLine(Vec2(8, 48), Vec2(56, 48));
    blue->drawLine(Vec2(8, 20), Vec2(56, 20));
    target->end();
    m_renderer->render();
    engine::Image* image = target->newImage(true);
    ASSERT_NE(image, nullptr);
    image->autorelease();
    // Rows from the top: y 16 is row 47, y 48 row 15.
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 30, 64 - 1 - 16, engine::Color4B(0, 0, 255, 255), 2));
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 30, 64 - 1 - 20, engine::Color4B(0, 0, 255, 255), 2));
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 30, 64 - 1 - 48, engine::Color4B(0, 255, 0, 255), 2));
}

TEST_F(KXPenHueTest, SetPenHueKeepsZeroToBelow360) {
    KXPenHue* p = pen();
    const std::pair<float, float> cases[] = {{360, 0}, {0, 0}, {-5, 0}, {400, 0}, {90, 90}, {359.5f, 359.5f}};
    for (const auto& [given, kept] : cases) {
        p->setPenHue(given);
        EXPECT_FLOAT_EQ(p->getPenHue(), kept) << given;
        EXPECT_NEAR(p->getFirstStamp()->getHue(), kept / 180.0f * kPi, 1e-5f) << given;
    }
}

// Successive advances of 10 from hue 0 by the start angle's band rule.
TEST_F(KXPenHueTest, AdvanceKeepsTheBandRule) {
    struct Case {
        float startAngle;
        PenColorHueType type;
        std::vector<float> hues;
    };
    const Case cases[] = {
        {250, PEN_HUE_INSIDE_BAND, {10, 20, 190, 200, 210}},
        {300, PEN_HUE_OUTSIDE_BAND, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 340, 350, 0, 10}},
        {0, PEN_HUE_NO_BAND, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAngle);
        KXPenHue* p = pen();
        p->setHueChangeAble(1);
        if (c.type != PEN_HUE_NO_BAND) p->setStartHueAngle(c.startAngle);
        EXPECT_EQ(p->getPenHueType(), c.type);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.hues.size(); ++i) {
            p->addPenHue(10);
            seen.push_back(p->getPenHue());
        }
        EXPECT_EQ(seen, c.hues);
    }
}

// No advance while hue changes are off or the pen erases; a step that can never reach the band gives
// up instead of looping for ever.
TEST_F(KXPenHueTest, AdvanceBlockedOrHopeless) {
    KXPenHue* p = pen();
    p->setPenHue(30);
    p->addPenHue(10);
    EXPECT_FLOAT_EQ(p->getPenHue(), 30);

    p->setHueChangeAble(1);
    p->setPenEraserMode(true);
    p->addPenHue(10);
    EXPECT_FLOAT_EQ(p->getPenHue(), 30);
    p->setPenEraserMode(false);

    p->setStartHueAngle(250);  // 250 + 30 = 280 lies outside the band
    p->addPenHue(360);
    EXPECT_FLOAT_EQ(p->getPenHue(), 30);
    p->addPenHue(720);
    EXPECT_FLOAT_EQ(p->getPenHue(), 30);
}

// Drawing advances the hue only after a line with five stamps or more inside the canvas, at most once
// per 500 ms; the drawing callback runs after every line.
TEST_F(KXPenHueTest, DrawingAdvancesTheHueThrottled) {
    KXPenHue* p = penOnCanvas(2);
    p->setHueChangeAble(1);
    p->setAutoAddHueEachDraw(true);
    int calls = 0;
    p->setOnDrawingCallBack([&](engine::Node* node) {
        EXPECT_EQ(node, p);
        ++calls;
    });
    engine::RenderTexture* target = engine::RenderTexture::create(64, 64);
    ASSERT_NE(target, nullptr);
    beginFrame();
    target->begin();

    p->drawLine(Vec2(10, 10), Vec2(16, 10));  // stamps at 10, 12, 14, 16
    EXPECT_EQ(p->getEachchangeNum(), 4);
    EXPECT_FLOAT_EQ(p->getPenHue(), 0);
    p->resetBatchIndex();
    p->drawLine(Vec2(50, 30), Vec2(90, 30));  // 21 stamps, 8 of them inside
    EXPECT_EQ(p->getEachchangeNum(), 8);
    EXPECT_FLOAT_EQ(p->getPenHue(), 10);
    p->resetBatchIndex();
    p->drawLine(Vec2(0, 40), Vec2(40, 40));
    EXPECT_FLOAT_EQ(p->getPenHue(), 10);
    engine::Clock::advanceVirtual(0.6);
    p->resetBatchIndex();
    p->drawLine(Vec2(0, 50), Vec2(40, 50));
    EXPECT_FLOAT_EQ(p->getPenHue(), 20);
    EXPECT_EQ(calls, 4);
    target->end();
    m_renderer->render();
}

// A new stroke shorter than the draw step leaves one stamp, none when the stamps follow the stroke.
TEST_F(KXPenHueTest, ShortNewStroke) {
    for (bool autoRotate : {false, true}) {
        beginFrame();
        KXPenHue* p = penOnCanvas(5);
        p->setPenAutoRotate(autoRotate);
        p->drawLine(Vec2(20, 20), Vec2(21, 20));
        EXPECT_EQ(p->getBatchIndex() + 1, autoRotate ? 0 : 1) << autoRotate;
        EXPECT_EQ(p->getEachchangeNum(), autoRotate ? 0 : 1) << autoRotate;
        m_renderer->render();
    }
}

// The clone keeps the look and the index and starts at hue 0 without a band.
TEST_F(KXPenHueTest, CloneStartsAtHueZero) {
    KXPenHue* p = pen(3);
    p->setPenIndex(4);
    p->setPenSize(2);
    p->setPenColor(engine::Color3B(10, 20, 30));
    p->setPenRotate(15);
    p->setStartHueAngle(100);
    p->setPenHue(90);
    auto* copy = dynamic_cast<KXPenHue*>(p->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPenIndex(), 4);
    EXPECT_FLOAT_EQ(copy->getPenSize(), 2);
    EXPECT_EQ(copy->getPenColor(), engine::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(copy->getPenRotation(), 15);
    EXPECT_EQ(copy->getDrawStep(), 3);
    EXPECT_FLOAT_EQ(copy->getPenHue(), 0);
    EXPECT_EQ(copy->getPenHueType(), PEN_HUE_NO_BAND);
    EXPECT_EQ(KXPenHue::create("missing.png"), nullptr);
}

} // namespace
} // namespace beauty_test

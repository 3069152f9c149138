#include "MVFramework/base/KXTouchEvent.h"
#include "game/widgets/TNScrollLayer.h"
#include "tests/game/common/ServicesGLFixture.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kView = 600;

class PagingScroller : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        if (HasFatalFailure()) return;
        runScene(640, 200);
    }

    // A scroller of `count` nodes, each `width` wide, in the middle of the window.
    TNScrollLayer* scroller(int count, bool ring, int margin = 0, float width = kView) {
        m_nodes.clear();
        for (int i = 0; i < count; ++i) {
            engine::Node* node = engine::Node::create();
            node->setContentSize(engine::Size(width, 100));
            m_scene->addChild(node);
            m_nodes.push_back(node);
        }
        TNScrollLayer* layer = TNScrollLayer::create(engine::Size(kView, 100), m_nodes, ring, margin);
        EXPECT_NE(layer, nullptr);
        layer->setPosition(engine::Vec2(320, 100));
        m_scene->addChild(layer);
        layer->setOnScrollEnded([this] { ++m_scrollEnded; });
        layer->setOnPageTurned([this] { ++m_pageTurned; });
        return layer;
    }
    static KXTouchEvent release(float dx, std::int64_t ms) {
        KXTouchEvent event;
        event.offsetX = dx;
        event.worldOffsetX = dx;
        event.duration = ms;
        return event;
    }
    float contentX(TNScrollLayer* layer) const { return layer->getContentLayer()->getPositionX(); }

    std::vector<engine::Node*> m_nodes;
    int m_scrollEnded = 0;
    int m_pageTurned = 0;
};

TEST_F(PagingScroller, PagesAreClampedToTheRowAndASecondTurnWaits) {
    TNScrollLayer* layer = scroller(3, false);
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 3 * kView);
    layer->setPagingEnable(true);
    EXPECT_EQ(layer->getPageCount(), 3);

    layer->turnToPage(5, true);
    layer->turnToPage(1, true);  // ignored: the first turn runs
    EXPECT_TRUE(layer->isTurning());
    EXPECT_FALSE(layer->getTouchLayer()->isEnabled());
    stepSeconds(0.3f);
    EXPECT_EQ(layer->getCurrentPage(), 3);
    EXPECT_FLOAT_EQ(contentX(layer), -2 * kView);
    EXPECT_FALSE(layer->isTurning());
    EXPECT_TRUE(layer->getTouchLayer()->isEnabled());
    EXPECT_EQ(m_pageTurned, 1);

    layer->turnToPage(0, false);
    step(2);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(contentX(layer), 0);

    // The row is laid out from x 0, each node after the one before.
    EXPECT_FLOAT_EQ(m_nodes[2]->getPositionX(), 2 * kView);
}

TEST_F(PagingScroller, AReleaseTurnsAPageWhenFastFarOrPastFortyPercent) {
    const struct {
        float dx;
        std::int64_t ms;
        std::int64_t page;
    } cases[] = {
        {-60, 150, 3},   // fast
        {-60, 250, 2},   // too slow for its length
        {-160, 800, 3},  // long enough within a second
        {-250, 2000, 3}, // more than 40 % of the view
        {-240, 2000, 2}, // exactly 40 %
        {60, 150, 1},    // backwards
        {0, 100, 2},
    };
    for (const auto& c : cases) {
        TNScrollLayer* layer = scroller(3, false);
        layer->setPagingEnable(true);
        layer->turnToPage(2, false);
        step(2);
        KXTouchEvent event = release(c.dx, c.ms);
        layer->scrollTouchEnd(nullptr, &event);
        stepSeconds(0.3f);
        EXPECT_EQ(layer->getCurrentPage(), c.page) << c.dx << " in " << c.ms;
        layer->removeFromParent();
    }
}

TEST_F(PagingScroller, ARingTurnsRoundFromTheLastPageToTheFirst) {
    TNScrollLayer* layer = scroller(3, true);
    layer->setPagingEnable(true);
    layer->turnToPage(3, false);
    step(2);
    ASSERT_EQ(layer->getCurrentPage(), 3);

    layer->turnToNextPage();
    step(6);
    EXPECT_LT(contentX(layer), 0);  // sliding left
    stepSeconds(0.3f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(contentX(layer), 0);
    EXPECT_FLOAT_EQ(m_nodes[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(m_nodes[2]->getPositionX(), -kView);
    EXPECT_FLOAT_EQ(m_nodes[1]->getPositionX(), kView);

    layer->turnToPrePage();
    stepSeconds(0.3f);
    EXPECT_EQ(layer->getCurrentPage(), 3);
}

TEST_F(PagingScroller, AFlingIsCappedAndTheRubberBandGivesWayByTheOvershoot) {
    TNScrollLayer* layer = scroller(3, false, 40);
    KXTouchEvent fast = release(-300, 100);
    layer->scrollTouchEnd(nullptr, &fast);
    EXPECT_FLOAT_EQ(layer->getFlingDistance(), -500);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(contentX(layer), -500);
    EXPECT_EQ(m_scrollEnded, 1);

    // At the end of the row (x = -1200) a pull of 20 moves by 20 × 20 / (20 + 20); never beyond the margin.
    layer->scrollWithOffset(-1000, 0, false);
    ASSERT_FLOAT_EQ(contentX(layer), -1200);
    EXPECT_FLOAT_EQ(layer->getContentOffset(-20, true), -1210);
    EXPECT_FLOAT_EQ(layer->getContentOffset(-20, false), -1200);
    layer->scrollWithOffset(-20, 0, true);
    ASSERT_FLOAT_EQ(contentX(layer), -1210);
    for (int i = 0; i < 60; ++i) layer->scrollWithOffset(-200, 0, true);
    EXPECT_FLOAT_EQ(contentX(layer), -1240);
    // A slow release settles it back within its limits.
    KXTouchEvent slow = release(-20, 800);
    layer->scrollTouchEnd(nullptr, &slow);
    stepSeconds(0.45f);
    EXPECT_FLOAT_EQ(contentX(layer), -1200);
}

TEST_F(PagingScroller, RingMotionEndsItsUpdatesAfterAFlingOrASlowRelease) {
    TNScrollLayer* layer = scroller(4, true, 0, 200);
    // A slow release in a ring moves nothing and must not keep the updates running.
    KXTouchEvent slow = release(-3, 1000);
    layer->scrollTouchEnd(nullptr, &slow);
    step(3);
    EXPECT_FALSE(layer->isRingMoving());
    EXPECT_EQ(m_scrollEnded, 1);

    // A fling decays by 0.9 a frame until below 1 point a second.
    const float before = m_nodes[0]->getPositionX();
    KXTouchEvent fling = release(-100, 100);
    layer->scrollTouchEnd(nullptr, &fling);
    EXPECT_TRUE(layer->isInertia());
    step(10);
    EXPECT_TRUE(layer->isRingMoving());
    stepSeconds(2.0f);
    EXPECT_FALSE(layer->isRingMoving());
    EXPECT_EQ(m_scrollEnded, 2);
    EXPECT_NE(m_nodes[0]->getPositionX(), before);

    // A timed scroll moves exactly its distance in steps, then ends.
    layer->scrollWithOffset(120, 0.5f, false);
    stepSeconds(0.6f);
    EXPECT_FALSE(layer->isRingMoving());
    EXPECT_EQ(m_scrollEnded, 3);
    // Every node is still laid out edge to edge around the view centre.
    std::vector<float> lefts;
    for (engine::Node* node : m_nodes) lefts.push_back(node->getPositionX());
    std::sort(lefts.begin(), lefts.end());
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i] - lefts[i - 1], 200, 0.01f);
}

TEST_F(PagingScroller, AFingerDragsTheRowAndAReleasedPullSettlesBack) {
    TNScrollLayer* layer = scroller(3, false, 40);
    int began = 0, moves = 0, ended = 0;
    layer->setOnScrollTouchBegan([&](engine::Node*, KXTouchEvent*) { ++began; });
    layer->setOnScrollWillMove([&](engine::Node*, KXTouchEvent*) { ++moves; });
    layer->setOnScrollTouchEnd([&](engine::Node*, KXTouchEvent*) { ++ended; });
    down(320, 100);
    step(30);
    for (float x = 300; x >= 220; x -= 20) {
        move(x, 100);
        step();
    }
    EXPECT_FLOAT_EQ(contentX(layer), -100);
    EXPECT_EQ(layer->getTouchLayer()->getPosition(), engine::Vec2::ZERO);
    up(220, 100);
    step();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(contentX(layer), -100);

    // Pulled past the start, the row follows the finger less and less and settles back on release.
    down(320, 100);
    step(30);
    for (float x = 340; x <= 640; x += 20) {
        move(x, 100);
        step();
    }
    EXPECT_GT(contentX(layer), 0);
    EXPECT_LE(contentX(layer), 40);
    up(640, 100);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(contentX(layer), 0);
}

TEST_F(PagingScroller, AViewOfNoWidthHasOnePage) {
    TNScrollLayer* layer = TNScrollLayer::create(engine::Size(0, 100), {}, false, 0);
    ASSERT_NE(layer, nullptr);
    layer->setPagingEnable(true);
    EXPECT_EQ(layer->getPageCount(), 1);
    EXPECT_FLOAT_EQ(layer->getScrollOffset(), 0);
}

} // namespace

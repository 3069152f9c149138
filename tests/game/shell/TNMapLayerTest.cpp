#include "game/shell/hub/TNMapLayer.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

#include <cmath>

namespace {

// A 1663 × 768 viewport over a 2000 × 1000 map, filling the design window.
class TNMapLayerTest : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        runFreshScene();
        m_map = KXLayer::create();
        m_map->setContentSize(engine::Size(2000, 1000));
        // As a scene layout: its anchor counts for its position.
        m_map->setIgnoreAnchorPointForPosition(false);
        m_view = TNMapLayer::create(engine::Size(1663, 768), m_map);
        ASSERT_NE(m_view, nullptr);
        m_view->setPosition(1663 / 2.0f, 384);
        m_scene->addChild(m_view);
        step(1);
    }

    MapBox box() const { return m_view->getContentBox(); }

    // One finger from (x, y) in steps of (dx, dy), one frame each, then lifted: the touch lasts
    // steps + 1 frames.
    void drag(float x, float y, float dx, float dy, int steps, bool lift = true) {
        began(1, x, y);
        step(1);
        for (int i = 1; i <= steps; ++i) {
            moved(1, x + dx * i, y + dy * i);
            step(1);
        }
        if (lift) ended(1, x + dx * steps, y + dy * steps);
    }

    KXLayer* m_map = nullptr;
    TNMapLayer* m_view = nullptr;
};

TEST_F(TNMapLayerTest, TheMapStartsCenteredAtItsMinimumZoom) {
    // Cover scale max(1663 / 2000, 768 / 1000) = 0.8315, times 1.2.
    EXPECT_FLOAT_EQ(m_view->getMinZoom(), 0.8315f * 1.2f);
    EXPECT_FLOAT_EQ(m_view->getMaxZoom(), m_view->getMinZoom() * 1.5f);
    EXPECT_FLOAT_EQ(m_view->getCurZoom(), m_view->getMinZoom());
    EXPECT_FLOAT_EQ(m_view->getMarginX(), 20);
    EXPECT_FLOAT_EQ(m_view->getMarginY(), 20);
    EXPECT_EQ(m_map->getParent(), m_view->getContent());
    EXPECT_NEAR(box().minX + box().maxX, 1663, 0.01f);

    m_view->setZoomInfo(true, 1.0f, 1.2f, 0.5f);
    EXPECT_FLOAT_EQ(m_view->getCurZoom(), 1.0f);
    EXPECT_FLOAT_EQ(m_view->getContent()->getScale(), 1.0f);
    m_view->setZoomInfo(true, 1.0f, 1.2f, 4.0f);
    EXPECT_FLOAT_EQ(m_view->getCurZoom(), 1.2f);
    // 2000 wide at 0.8465 is 30 wider than the view: half of that overhangs each side.
    m_view->setCurZoom(1693.0f / 2000.0f);
    EXPECT_NEAR(m_view->getMarginX(), 15, 1e-3f);
}

TEST_F(TNMapLayerTest, ADragNeverShowsTheMapsEdgeAndAReleaseSpringsBack) {
    struct Way {
        const char* what;
        float dx;
    } ways[] = {{"to the right", 40}, {"to the left", -40}};
    for (const Way& way : ways) {
        began(1, 800, 400);
        step(1);
        float lastStep = 1e9f;
        MapBox last = box();
        bool lastPast = false;
        const float margin = m_view->getMarginX();
        for (int i = 1; i <= 40; ++i) {
            moved(1, 800 + way.dx * i, 400);
            step(1);
            const MapBox now = box();
            ASSERT_LE(now.minX, 0.0f) << way.what;
            ASSERT_GE(now.maxX, 1663.0f) << way.what;
            // Once two steps in a row start past the rest limit, each is smaller than the one before.
            const float moved = std::fabs(now.minX - last.minX);
            const bool past = way.dx > 0 ? last.minX >= -margin : last.maxX <= 1663 + margin;
            if (past && lastPast) {
                EXPECT_LE(moved, lastStep + 1e-3f) << way.what << " step " << i;
            }
            lastPast = past;
            lastStep = moved;
            last = now;
        }
        // Pressed against the edge: the edge itself stands on the view's edge.
        if (way.dx > 0) {
            EXPECT_NEAR(box().minX, 0, 0.5f) << way.what;
        } else {
            EXPECT_NEAR(box().maxX, 1663, 0.5f) << way.what;
        }
        ended(1, 800 + way.dx * 40, 400);
        step(1);
        EXPECT_FALSE(m_view->getContent()->isEnabled()) << way.what;
        stepSeconds(TNMapLayer::MOVE_SECONDS + 0.05f);
        if (way.dx > 0) {
            EXPECT_NEAR(box().minX, -m_view->getMarginX(), 1e-3f) << way.what;
        } else {
            EXPECT_NEAR(box().maxX, 1663 + m_view->getMarginX(), 1e-3f) << way.what;
        }
        EXPECT_TRUE(m_view->getContent()->isEnabled()) << way.what;
    }
}

TEST_F(TNMapLayerTest, AQuickSwipeThrowsTheMapFurtherAndStopsAtTheRestBand) {
    // 60 points left in 150 ms: 40 points more within 0.3 s.
    const float before = box().minX;
    drag(800, 400, -7.5f, 0, 8);
    const float released = box().minX;
    EXPECT_NEAR(released - before, -60, 0.5f);
    stepSeconds(TNMapLayer::MOVE_SECONDS + 0.05f);
    EXPECT_NEAR(box().minX - released, -40, 0.5f);

    // Released 40 points outside the band, the throw would uncover the view: it stops with the right
    // edge at W + margin.
    m_view->scrollWithOffset(engine::Vec2(1663 + 20 + 40 + 60 - box().maxX, 0), 0);
    step(1);
    drag(800, 400, -7.5f, 0, 8);
    EXPECT_NEAR(box().maxX, 1663 + 20 + 40, 0.5f);
    stepSeconds(TNMapLayer::MOVE_SECONDS + 0.05f);
    EXPECT_NEAR(box().maxX, 1663 + m_view->getMarginX(), 1e-3f);
}

TEST_F(TNMapLayerTest, ASlowOrShortTouchDoesNotFling) {
    // Held 300 ms.
    float before = box().minX;
    drag(800, 400, -60.0f / 17, 0, 17);
    float released = box().minX;
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(box().minX, released);
    EXPECT_NEAR(released - before, -60, 0.5f);
    // Moved 5 points.
    before = box().minX;
    drag(800, 400, -1, 1, 5);
    released = box().minX;
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(box().minX, released);
}

TEST_F(TNMapLayerTest, TouchesOutsideTheViewOrWhileDisabledAreRefused) {
    m_view->setScale(0.5f);
    step(1);
    // The map still reaches past the half-size view there, but the view does not.
    began(1, 1663 / 2.0f + 450, 384);
    step(1);
    EXPECT_FALSE(m_view->isDragging());
    ended(1, 1663 / 2.0f + 450, 384);
    step(1);

    m_view->setScale(1);
    m_view->m_isTouchEnabled = false;
    const float before = box().minX;
    drag(800, 400, 10, 0, 5, false);
    EXPECT_FALSE(m_view->isDragging());
    EXPECT_FLOAT_EQ(box().minX, before);
    ended(1, 850, 400);
    step(1);
    m_view->m_isTouchEnabled = true;
    drag(800, 400, 10, 0, 5, false);
    EXPECT_TRUE(m_view->isDragging());
    ended(1, 850, 400);
}

TEST_F(TNMapLayerTest, AScriptedScrollStopsAtTheRestBandAndEndsADrag) {
    drag(800, 400, 5, 0, 3, false);
    ASSERT_TRUE(m_view->isDragging());
    m_view->scrollWithOffset(engine::Vec2(5000, -5000), 0.5f);
    EXPECT_FALSE(m_view->isDragging());
    stepSeconds(0.55f);
    EXPECT_NEAR(box().minX, -m_view->getMarginX(), 1e-3f);
    EXPECT_NEAR(box().maxY, 768 + m_view->getMarginY(), 1e-3f);
    ended(1, 815, 400);
    step(1);
    m_view->scrollWithOffset(engine::Vec2(-5000, 5000), 0);
    step(1);
    EXPECT_NEAR(box().maxX, 1663 + m_view->getMarginX(), 1e-3f);
    EXPECT_NEAR(box().minY, -m_view->getMarginY(), 1e-3f);
}

} // namespace

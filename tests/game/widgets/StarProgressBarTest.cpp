/*
 * Checks a side bar that waits outside the visible area, slides in, and lights up to three stars
 * with a fill at 25, 55 or 100 percent. Most tests make a bar in the fixture's scene, call a show
 * or light method, and step time to see what happens at once and what is animated. Sounds are read
 * from the shared controller's records, so tests that repeat clear them between rounds. The last
 * test replaces the panel's layout to see how the bar copes with missing parts.
 */
#include "game/widgets/StarProgressBar.h"
#include "tests/game/widgets/CountersFixture.h"

#include "game/common/Common.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/ProgressTimer.h"

#include <array>

namespace widgets_counters_test {
namespace {

using engine::Vec2;

class StarProgressBarTest : public CountersFixture {
protected:
    // One frame passes before the bar is handed over. The result can be null when the panel is
    // missing, so a test that changes the layout checks it.
    StarProgressBar* makeBar(_eDirection side = DIRECTION_LEFT) {
        StarProgressBar* bar = StarProgressBar::create(m_scene, side);
        step();
        return bar;
    }
    // A scale of 1 means lit and 0 means unlit. The stars are used without a null check, so this
    // helper, like the one for the fill, works only on a bar whose layout has its parts.
    static std::array<float, 3> scales(StarProgressBar* bar) {
        std::array<float, 3> s{};
        for (int i = 0; i < 3; ++i) s[static_cast<std::size_t>(i)] = bar->getStar(i)->getScale();
        return s;
    }
    static float fill(StarProgressBar* bar) { return bar->getProgressTimer()->getPercentage(); }
    // Sparkles are told from the other children by their z-order alone, so a different child
    // placed at the same order would be counted too.
    static int particles(StarProgressBar* bar) {
        int n = 0;
        for (engine::Node* child : bar->getProgressLayer()->getChildren())
            if (child->getLocalZOrder() == StarProgressBar::PARTICLE_Z_ORDER) ++n;
        return n;
    }
    // A node's position is in its parent's space, so the parent does the conversion.
    static Vec2 world(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

TEST_F(StarProgressBarTest, ItWaitsBesideItsSideAndShowsAtTheEdgeOfTheVisibleArea) {
    // A narrower frame crops the design: the visible area starts at x = 319.5.
    director()->setFrameSize(engine::Size(1024, 768));
    // This policy scales the design until it covers the whole frame and cuts off what sticks out,
    // half on each side. The visible origin is therefore half the difference between the design
    // width and the visible width.
    director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
    const Vec2 origin = Common::getVisibleOrigin();
    const float visibleWidth = Common::getVisibleSize().width;
    ASSERT_NEAR(origin.x, 319.5f, 0.01f);
    engine::Node* parent = engine::Node::create();
    // The offset parent shows that the saved position is in the parent's space: world coordinates
    // minus (100, 50).
    parent->setPosition(100, 50);
    m_scene->addChild(parent);

    for (_eDirection side : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
        SCOPED_TRACE(side);
        const bool right = side == DIRECTION_RIGHT;
        StarProgressBar* bar = StarProgressBar::create(parent, side);
        ASSERT_NE(bar, nullptr);
        step();
        EXPECT_EQ(bar->getParent(), parent);
        EXPECT_EQ(bar->getLocalZOrder(), StarProgressBar::Z_ORDER);
        EXPECT_EQ(bar->getAnchorPoint(), Vec2(right ? 1.0f : 0.0f, 0.5f));
        const float width = bar->getContentSize().width;
        ASSERT_GT(width, 0);
        // On the left the bar sits 8 points beyond the visible edge: 319.5 - 8 = 311.5 in the
        // world, which is 211.5 in the parent. On the right it ends exactly at the edge. The
        // anchor on the outer side makes this x the bar's outer edge.
        const Vec2 shownWorld(right ? origin.x + visibleWidth : origin.x - 8, WIN_H / 2 - 70);
        EXPECT_LT(bar->getSavedPosition().distance(shownWorld - Vec2(100, 50)), 0.01f);
        // The waiting place is one full bar width further out than the saved one, to the left or
        // right according to the side.
        EXPECT_NEAR(bar->getPositionX(), bar->getSavedPosition().x + (right ? width : -width), 0.01f);
        EXPECT_EQ(dynamic_cast<KXSprite*>(bar->getProgressLayer()->getChildByName("progress_bar"))->isFlippedX(), right);

        // The fill is a bar timer in the picture's place, empty; no star is lit, each over its grey copy.
        engine::ProgressTimer* timer = bar->getProgressTimer();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type_e::BAR);
        // A midpoint at zero with a change rate of (0, 1) makes the fill grow upwards from the
        // bottom at full width.
        EXPECT_EQ(timer->getMidpoint(), Vec2::ZERO);
        EXPECT_EQ(timer->getBarChangeRate(), Vec2(0, 1));
        EXPECT_EQ(fill(bar), 0);
        EXPECT_EQ(bar->getProgressLayer()->getChildByName(StarProgressBar::FILL_NAME), nullptr);
        for (int i = 0; i < 3; ++i) {
            KXSprite* star = bar->getStar(i);
            KXSprite* grey = bar->getStarBg(i);
            ASSERT_TRUE(star && grey);
            EXPECT_EQ(star->getScale(), 0);
            EXPECT_EQ(grey->getSpriteFileName(), StarProgressBar::STAR_BG_FILE);
            EXPECT_EQ(grey->getParent(), star->getParent());
            // The grey copy lies one step beneath its star, so it shows while the star has scale 0
            // and is covered once the star is lit.
            EXPECT_EQ(grey->getLocalZOrder(), star->getLocalZOrder() - 1);
            EXPECT_LT(world(grey).distance(world(star)), 0.01f);
        }

        // Without animation the bar is in place before any frame passes, and it stays silent even
        // though sound is asked for.
        bar->show(false, 0, true);
        EXPECT_EQ(bar->getPosition(), bar->getSavedPosition());
        const engine::Rect box = bar->getBoundingBox();
        EXPECT_NEAR(parent->convertToWorldSpace(Vec2(right ? box.getMaxX() : box.getMinX(), 0)).x, shownWorld.x, 0.01f);
        EXPECT_EQ(soundRecord(StarProgressBar::SHOW_SOUND), nullptr);
        bar->removeFromParent();
    }
}

TEST_F(StarProgressBarTest, AnAnimatedShowSlidesInAfterItsDelay) {
    for (bool withSound : {false, true}) {
        SCOPED_TRACE(withSound);
        // Records from the round before would otherwise be found by the sound check.
        Common::sound.stopAndClearAll();
        StarProgressBar* bar = makeBar();
        bar->show(true, 1.0f, withSound);
        stepSeconds(0.9f);
        // The bar was created one width away from its saved place. Being strictly beyond that
        // shows that the animated show has moved it further out before the slide begins.
        EXPECT_LT(bar->getPositionX(), bar->getSavedPosition().x - bar->getContentSize().width);
        // The sound's record already exists at 0.9 s, before the 1 s delay is over.
        EXPECT_EQ(soundRecord(StarProgressBar::SHOW_SOUND) != nullptr, withSound);
        stepSeconds(0.7f);
        EXPECT_LT(bar->getPosition().distance(bar->getSavedPosition()), 0.01f);
        bar->removeFromParent();
    }
}

TEST_F(StarProgressBarTest, TwoStarsPopInWithTheFillAndTheSoundAfter) {
    StarProgressBar* bar = makeBar();
    bar->lightToStar(2, true, true);
    EXPECT_EQ(bar->getStarCount(), 2);
    const ConParam* sound = soundRecord(StarProgressBar::LIGHT_SOUND);
    ASSERT_NE(sound, nullptr);
    // The sound is registered by the call itself but has not started, and the same record is
    // watched below until it is done.
    EXPECT_EQ(sound->state, ConParam::State_Waiting);
    stepSeconds(0.05f);
    EXPECT_GT(fill(bar), 0);
    // The fill is under way at 0.05 s and complete by 0.11 s, long before the stars finish popping
    // in.
    EXPECT_LT(fill(bar), 55);
    stepSeconds(0.06f);
    EXPECT_FLOAT_EQ(fill(bar), 55);
    // The sound waits 0.3 s, to the controller's tick of 0.1 s.
    const double played = secondsUntil([&] { return sound->state == ConParam::State_Done; }, 1.0) + 0.11;
    EXPECT_NEAR(played, StarProgressBar::LIGHT_SOUND_DELAY, 0.1 + FRAME);
    // Each star sparkles as its pop ends (0.6 s).
    EXPECT_GE(secondsUntil([&] { return particles(bar) == 2; }, 1.0), 0);
    EXPECT_EQ(scales(bar), (std::array<float, 3>{1, 1, 0}));
}

TEST_F(StarProgressBarTest, LightingToAStar) {
    const struct {
        int before, n;
        bool animated, withSound;
        int count;
        std::array<float, 3> lit;
        float fill;
        bool sound;
    } rows[] = {
        {0, 2, true, true, 2, {1, 1, 0}, 55, true},     {2, 2, true, true, 2, {1, 1, 0}, 55, false},
        {0, 3, false, true, 3, {1, 1, 1}, 100, false},  {0, 1, true, false, 1, {1, 0, 0}, 25, false},
        {1, 3, true, true, 3, {1, 1, 1}, 100, true},    {2, 0, true, true, 2, {1, 1, 0}, 55, false},
        {2, 4, false, false, 2, {1, 1, 0}, 55, false},  {0, -1, true, true, 0, {0, 0, 0}, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.before << " -> " << row.n << (row.animated ? " animated" : "")
                                        << (row.withSound ? " with sound" : ""));
        StarProgressBar* bar = makeBar();
        // The starting state is set without animation. A start of 0 is out of range, so it leaves
        // the fresh bar empty.
        bar->lightToStar(row.before, false, false);
        Common::sound.stopAndClearAll();
        // The pop needs all of these together: animation, sound, a changed count and a count
        // within 1 to 3.
        const bool pops = row.animated && row.withSound && row.n != row.before && row.n >= 1 && row.n <= 3;
        bar->lightToStar(row.n, row.animated, row.withSound);
        EXPECT_EQ(bar->getStarCount(), row.count);
        if (!pops) {
            // Set at once, nothing left running.
            EXPECT_EQ(scales(bar), row.lit);
            EXPECT_FLOAT_EQ(fill(bar), row.fill);
            // With no action left running, nothing can change the values later; the same values
            // are checked again after a second.
            EXPECT_EQ(bar->getProgressTimer()->getNumberOfRunningActions(), 0u);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->getStar(i)->getNumberOfRunningActions(), 0u);
        } else {
            step();
            // The last star to be lit is still growing after one frame. For 1 to 3 that is index
            // 2.
            EXPECT_LT(bar->getStar(row.count - 1)->getScale(), 1.0f);
        }
        stepSeconds(1.0f);
        EXPECT_EQ(scales(bar), row.lit);
        EXPECT_FLOAT_EQ(fill(bar), row.fill);
        EXPECT_EQ(soundRecord(StarProgressBar::LIGHT_SOUND) != nullptr, row.sound);
        bar->removeFromParent();
    }
}

TEST_F(StarProgressBarTest, OneMoreStarAndClearing) {
    StarProgressBar* bar = makeBar();
    bar->lightStar(false, false);
    bar->lightStar(false, true);
    EXPECT_EQ(bar->getStarCount(), 2);
    EXPECT_EQ(scales(bar), (std::array<float, 3>{1, 1, 0}));
    EXPECT_EQ(fill(bar), 0); // only the animated path moves the fill
    // The third star is animated, and its sound is a different one from that of lightToStar.
    bar->lightStar(true, true);
    EXPECT_NE(soundRecord(StarProgressBar::ONE_MORE_SOUND), nullptr);
    // A fourth call on a full bar leaves the count at 3. The fill still reaches 100, although the
    // first two stars never moved it.
    bar->lightStar(true, true);
    stepSeconds(1.0f);
    EXPECT_EQ(bar->getStarCount(), 3);
    EXPECT_EQ(scales(bar), (std::array<float, 3>{1, 1, 1}));
    EXPECT_FLOAT_EQ(fill(bar), 100);

    // Clearing takes effect without a frame passing and resets the count too, so the next
    // lightToStar(1) is a real change and not a repeat.
    bar->clearStars();
    EXPECT_EQ(bar->getStarCount(), 0);
    EXPECT_EQ(scales(bar), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(fill(bar), 0);
    bar->lightToStar(1, false, false);
    EXPECT_EQ(scales(bar), (std::array<float, 3>{1, 0, 0}));
}

TEST_F(StarProgressBarTest, AMissingPanelOrPartIsNoCrash) {
    EXPECT_EQ(StarProgressBar::create(nullptr, DIRECTION_LEFT), nullptr);

    writeLayout("sroll_double.json", spriteNode("other", "game/02_main/heart.png", 10, 10));
    const std::size_t children = m_scene->getChildrenCount();
    // The file exists but has no star panel, so creation fails and must not leave a node in the
    // scene.
    EXPECT_EQ(StarProgressBar::create(m_scene, DIRECTION_LEFT), nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), children);

    // A panel without its fill and stars still makes a bar that counts.
    writeLayout("sroll_double.json", panelNode("star_progress_layer", 0, 0, 100, 300));
    StarProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getProgressTimer(), nullptr);
    EXPECT_EQ(bar->getStar(0), nullptr);
    // The count goes 2, then 3, although there is nothing to animate. The half second gives any
    // action started by these calls the chance to run.
    bar->lightToStar(2, true, true);
    bar->lightStar(true, true);
    stepSeconds(0.5f);
    EXPECT_EQ(bar->getStarCount(), 3);
}

} // namespace
} // namespace widgets_counters_test

/*
 * Follows a thought bubble through closed, opening, open, tapped and closing, and checks when it
 * accepts a touch. The fixture puts it over a window-sized node, so one counter shows the bubble's
 * own taps and the other the touches that pass through to what lies below. Tests move through the
 * states with showBubble and hideBubble, step past their delays and animations, and aim touches at
 * the skeleton's current rectangle in the world.
 */
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "game/widgets/ThinkBubble.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "tests/support/TestKXNode.h"

#include <gtest/gtest.h>

namespace widgets_dialogs_test {
namespace {

// A bubble at (600, 200) over a click-able node that covers the window.
class ThinkBubbleTest : public DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        if (HasFatalFailure()) return;
        writePictures({{"icon.png", 80, 80, engine::Color4B(255, 120, 0, 255)},
                       {"icon2.png", 60, 60, engine::Color4B(0, 200, 90, 255)}});
        testing_support::TestKXNode* below = testing_support::TestKXNode::create(engine::Size(WIN_W, WIN_H));
        // This node lies under the bubble and counts the touches that reach it, which is how
        // swallowing would be noticed.
        below->setOnClick([this](engine::Node*, KXTouchEvent*) { ++m_belowTaps; });
        m_scene->addChild(below, -1);
        m_bubble = ThinkBubble::create("icon.png", true);
        ASSERT_NE(m_bubble, nullptr);
        m_bubble->setPosition(600, 200);
        m_bubble->setOnThinkBubbleClickCallBack([this](engine::Node* node, KXTouchEvent* event) {
            ++m_taps;
            // Each tap in these tests also checks that the callback gets the bubble itself, not an
            // inner node, together with a real touch event.
            EXPECT_EQ(node, m_bubble);
            EXPECT_NE(event, nullptr);
        });
        m_scene->addChild(m_bubble);
        step();
    }

    // Opens the bubble and lets its opening end.
    void open() {
        m_bubble->showBubble(0);
        stepSeconds(0.7f);
        // A failed assertion here ends only this helper; the calling test goes on and will most
        // likely fail at its next check.
        ASSERT_TRUE(m_bubble->getCanClick());
    }
    engine::Vec2 centre() const {
        // The rectangle belongs to the skeleton in its present pose and scale, so it has to be
        // read again after a press or an animation.
        const engine::Rect r = m_bubble->getBubble()->getContentRectInWorld();
        return {r.getMidX(), r.getMidY()};
    }
    // The press scales the inner skeleton, so the bubble node's own scale says nothing about it.
    float pressScale() const { return m_bubble->getBubble()->getScale(); }
    void tapAt(const engine::Vec2& at) { tap(1, at.x, at.y); }

    ThinkBubble* m_bubble = nullptr;
    int m_taps = 0;
    int m_belowTaps = 0;
};

// Closed, opening, open, tapped: only the open bubble takes a tap, and never from the nodes below.
TEST_F(ThinkBubbleTest, OnlyTheOpenBubbleTakesATap) {
    KXSprite* icon = m_bubble->getIcon();
    EXPECT_TRUE(m_bubble->isBubbleHidden());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(icon->getChildByName("lock")->isVisible());
    tapAt(centre());
    EXPECT_EQ(m_taps, 0) << "refused before it opens";

    m_bubble->showBubble(0.2f);
    // At 0.1 s the delay of 0.2 s still holds the bubble back; at 0.3 s the opening animation is
    // running.
    stepSeconds(0.1f);
    EXPECT_TRUE(m_bubble->isBubbleHidden());
    stepSeconds(0.2f);
    EXPECT_FALSE(m_bubble->isBubbleHidden());
    EXPECT_EQ(m_bubble->getBubble()->getPlayingAnimationName(0), "aniStart");
    tapAt(centre());
    EXPECT_EQ(m_taps, 0) << "refused while it opens";
    EXPECT_FALSE(m_bubble->getCanBubbleCall());

    stepSeconds(0.5f);
    EXPECT_TRUE(m_bubble->getCanClick());
    EXPECT_TRUE(m_bubble->isEnabled());
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(m_bubble->getCanBubbleCall());
    EXPECT_EQ(m_bubble->getBubble()->getPlayingAnimationName(0), "aniIdle");
    // The icon rides on the bone "air".
    const engine::Vec2 air = m_bubble->getBubble()->getBoneWorldPosition("air");
    // Both points are compared in world space, because the icon's position is relative to its own
    // parent.
    const engine::Vec2 iconAt = icon->getParent()->convertToWorldSpace(icon->getPosition());
    EXPECT_NEAR(iconAt.x, air.x, 1e-2);
    EXPECT_NEAR(iconAt.y, air.y, 1e-2);

    tapAt(centre());
    EXPECT_EQ(m_taps, 1);
    // The accepted tap itself hides the icon and disables the bubble, so the next tap cannot call
    // back.
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(m_bubble->isEnabled());
    tapAt(centre());
    EXPECT_EQ(m_taps, 1) << "no more taps until it is shown again";
    // Four taps were made: before opening, while opening, when open, and after the tap. All four
    // reached the node below, including the one the bubble accepted.
    EXPECT_EQ(m_belowTaps, 4) << "the bubble never swallows a touch";

    m_bubble->updateBubbleLock();
    EXPECT_FALSE(icon->getChildByName("lock")->isVisible());
    m_bubble->changeBubble("icon2.png");
    // The icon takes on the new picture's size, 60 by 60 instead of 80 by 80.
    EXPECT_EQ(icon->getContentSize(), engine::Size(60, 60));
}

// A finger that slides 20 points or leaves the bubble cancels the tap: the bubble scales back and the
// touch ends at once; a smaller slide inside is still a tap.
TEST_F(ThinkBubbleTest, SlidingOrLeavingCancelsTheTap) {
    struct Case {
        const char* name;
        bool fromRightEdge;
        float dx, dy;
        bool taps;
    };
    // The limit is inclusive: 19 points are still a tap and exactly 20 are not, in either
    // direction. The last case stays under the limit and cancels only by leaving the bubble.
    const Case cases[] = {
        {"19 points", false, 19, 0, true},
        {"20 points", false, 20, 0, false},
        {"20 points up", false, 0, 20, false},
        {"out over the edge", true, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_taps = 0;
        // All cases share one bubble, and the round before may have left it open or closed by a
        // tap. Opening works from both.
        open();
        const engine::Rect r = m_bubble->getBubble()->getContentRectInWorld();
        const engine::Vec2 from = c.fromRightEdge ? engine::Vec2(r.getMaxX() - 5, r.getMidY()) : centre();
        began(1, from.x, from.y);
        stepSeconds(0.25f);
        EXPECT_NEAR(pressScale(), ThinkBubble::PRESS_SCALE, 1e-4);
        engine::Vec2 to = from + engine::Vec2(c.dx, c.dy);
        if (c.fromRightEdge) {
            // Just past the edge of the pressed bubble, less than 20 points away.
            to.x = m_bubble->getBubble()->getContentRectInWorld().getMaxX() + c.dx;
            // This makes sure the distance rule cannot be what cancels the last case.
            ASSERT_LT(to.distance(from), ThinkBubble::TAP_SLIDE_LIMIT);
        }
        // The slide comes in two halves. For 20 points each move covers only 10, so the distance
        // must be measured from where the finger went down, not from the previous move.
        moved(1, (from.x + to.x) / 2, (from.y + to.y) / 2);
        moved(1, to.x, to.y);
        step();
        ended(1, to.x, to.y);
        step();
        EXPECT_EQ(m_taps, c.taps ? 1 : 0);
        if (!c.taps) {
            stepSeconds(0.25f);
            EXPECT_NEAR(pressScale(), 1, 1e-4);
            EXPECT_TRUE(m_bubble->isEnabled()) << "still open for the next tap";
        }
    }
}

// The finger lifts 30 points past the edge without any move before it, so the release point itself
// has to be checked. The bubble stays open, and the next tap counts.
TEST_F(ThinkBubbleTest, AReleaseOutsideScalesBackAndStaysOpen) {
    open();
    const engine::Rect r = m_bubble->getBubble()->getContentRectInWorld();
    began(1, r.getMidX(), r.getMidY());
    stepSeconds(0.25f);
    ended(1, r.getMaxX() + 30, r.getMidY());
    EXPECT_EQ(m_taps, 0);
    EXPECT_TRUE(m_bubble->isEnabled());
    stepSeconds(0.25f);
    EXPECT_NEAR(pressScale(), 1, 1e-4);
    tapAt(centre());
    EXPECT_EQ(m_taps, 1);
}

// Closing a closed bubble does nothing; closing an open one stops its touches at once and plays "aniEnd"
// after the delay, whose end does not open it again; showing always opens.
TEST_F(ThinkBubbleTest, ClosingAndOpeningAgain) {
    m_bubble->hideBubble(0);
    step();
    // An empty name shows that no animation was started, so the closing animation does not play on
    // a bubble that was not open.
    EXPECT_EQ(m_bubble->getBubble()->getAnimationName(0), "");

    open();
    m_bubble->hideBubble(0.3f);
    EXPECT_FALSE(m_bubble->isEnabled());
    EXPECT_FALSE(m_bubble->getCanBubbleCall());
    tapAt(centre());
    EXPECT_EQ(m_taps, 0);
    // The delay holds back the animation but not the refusal of taps: at 0.2 s the bubble still
    // looks open, and at 0.35 s "aniEnd" is playing.
    stepSeconds(0.2f);
    EXPECT_FALSE(m_bubble->isBubbleHidden());
    stepSeconds(0.15f);
    EXPECT_TRUE(m_bubble->isBubbleHidden());
    EXPECT_EQ(m_bubble->getBubble()->getPlayingAnimationName(0), "aniEnd");
    EXPECT_FALSE(m_bubble->getIcon()->isVisible());
    stepSeconds(0.6f);
    EXPECT_FALSE(m_bubble->isEnabled());
    EXPECT_FALSE(m_bubble->getIcon()->isVisible());

    open();
    // Showing an open bubble runs the opening again, and one tap afterwards still gives one call.
    open();
    tapAt(centre());
    EXPECT_EQ(m_taps, 1);
}

} // namespace
} // namespace widgets_dialogs_test

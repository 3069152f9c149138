/*
 * Drives lists with touches and checks where they come to rest after following the finger, being
 * pulled past an end, flung, limited or paused. began, moved, ended and drag move a list directly,
 * while step and track run the frames in which it settles, so a position read before stepping can
 * differ from one read after. The default row rests between 0 and -600.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <algorithm>
#include <cmath>

namespace scroll_test {
namespace {

using DragTest = ScrollFixture;

TEST_F(DragTest, TheListFollowsTheFingerAlongItsAxisOnly) {
    KXHScrollLayer* list = addHList();
    int stops = 0;
    list->setOnScrollStoped([&](KXScrollLayer*) { ++stops; });
    began(1, 200, 50);
    moved(1, 150, 80);
    EXPECT_FLOAT_EQ(list->getPositionX(), -50);
    EXPECT_FLOAT_EQ(list->getPositionY(), 0);
    moved(1, 100, 20);
    EXPECT_FLOAT_EQ(list->getPositionX(), -100);
    // The wait makes this touch too long for a flick, so the release adds no fling; 300 ms is
    // already too long in AShortFlickCarriesTheListFurther.
    step(1, 0.4f);
    ended(1, 100, 20);
    // A slow drag inside the range stops where it is.
    EXPECT_EQ(stops, 1);
    step(30);
    EXPECT_FLOAT_EQ(list->getPositionX(), -100);
}

TEST_F(DragTest, APullBeyondAnEndIsDampedAndReturnsIn200Ms) {
    KXHScrollLayer* row = addHList();
    ListSetup columnSpec;
    columnSpec.window = {500, 200, 100, 400};
    KXVScrollLayer* column = addVList(columnSpec);

    struct Case {
        KXScrollLayer* list;
        engine::Vec2 start;
        engine::Vec2 direction;
    };
    for (const Case& c : {Case{row, {100, 50}, {1, 0}}, Case{column, {550, 500}, {0, -1}}}) {
        SCOPED_TRACE(c.list->isHScrollbox() ? "row" : "column");
        int stops = 0;
        c.list->setOnScrollStoped([&](KXScrollLayer*) { ++stops; });
        // A column pulled down by 50 has y -50, which becomes 50 here, so row and column share the
        // same expected values.
        auto axis = [&] { return c.list->isHScrollbox() ? c.list->getPositionX() : -c.list->getPositionY(); };
        began(1, c.start.x, c.start.y);
        // The first move starts at the end itself, with no overshoot yet, and so counts in full:
        // 50 * 50 / (0 + 50) = 50.
        const engine::Vec2 first = c.start + c.direction * 50;
        moved(1, first.x, first.y);
        EXPECT_FLOAT_EQ(axis(), 50);
        // 50 beyond the end, a move of 100 goes 100 * 50 / (50 + 50).
        const engine::Vec2 second = first + c.direction * 100;
        moved(1, second.x, second.y);
        EXPECT_FLOAT_EQ(axis(), 100);
        step(1, 0.4f);
        ended(1, second.x, second.y);

        // Seven frames leave the list on its way back. Six more make thirteen, which is 12 / 60 =
        // 0.2 s counted from the first.
        const std::vector<float> early = track(c.list, 7);
        EXPECT_GT(std::fabs(early.back()), 0.0f);
        EXPECT_LT(std::fabs(early.back()), 100.0f);
        EXPECT_EQ(stops, 0);
        // 0.2 s after the first tick.
        const std::vector<float> late = track(c.list, 6);
        EXPECT_FLOAT_EQ(late.back(), 0.0f);
        EXPECT_EQ(stops, 1);
    }
}

TEST_F(DragTest, AShortFlickCarriesTheListFurther) {
    struct Case {
        int ms;
        float end;
    };
    // A drag of 40 to the left: 150 ms flings 40 further, 60 ms 120 further, 300 ms not at all.
    for (const Case& c : {Case{150, -80}, Case{60, -160}, Case{300, -40}, Case{100, -120}}) {
        SCOPED_TRACE(c.ms);
        KXHScrollLayer* list = addHList();
        drag({300, 50}, {260, 50}, 4, c.ms);
        // The finger accounts for 40 in each case and the fling comes on top after the release: at
        // 100 ms it is 80, so the list ends at -40 - 80 = -120.
        EXPECT_FLOAT_EQ(list->getPositionX(), -40);
        step(30);
        EXPECT_FLOAT_EQ(list->getPositionX(), c.end);
        list->removeFromParent();
    }
}

TEST_F(DragTest, AFlingPastTheEndOvershootsBy50AndBouncesBack) {
    KXHScrollLayer* list = addHList();
    int stops = 0;
    list->setOnScrollStoped([&](KXScrollLayer*) { ++stops; });
    // Only 20 of the range is left, so the drag of 40 already ends past -600 before the fling
    // begins.
    list->setPositionX(-580);
    drag({300, 50}, {260, 50}, 4, 60);
    const float released = list->getPositionX();
    EXPECT_LT(released, -600);
    const std::vector<float> path = track(list, 30);
    // Out to min - 50 in 0.1 s, back to min in 0.3 s more.
    const auto lowest = std::min_element(path.begin(), path.end());
    EXPECT_NEAR(*lowest, -650, 0.01);
    EXPECT_NEAR(static_cast<float>(lowest - path.begin()), 6, 1);
    // Index 25 is 25 / 60 = 0.417 s after the first tick, just past the 0.4 s of the whole bounce.
    EXPECT_FLOAT_EQ(path[25], -600);
    EXPECT_EQ(stops, 1);
}

TEST_F(DragTest, ALimitedListStopsAtTheWidenedRangeWithoutDamping) {
    KXHScrollLayer* list = addHList();
    // The range 0 to -600 grows to 20 and -630. A move of 60 is cut at 20, and one of -760 at
    // -630. The extra room holds only during the touch: after the release the list settles at
    // -600.
    list->setLimitScroll(true, 20, 30);
    began(1, 200, 50);
    moved(1, 260, 50);
    EXPECT_FLOAT_EQ(list->getPositionX(), 20);
    moved(1, -500, 50);
    EXPECT_FLOAT_EQ(list->getPositionX(), -630);
    step(1, 0.4f);
    ended(1, -500, 50);
    step(14);
    EXPECT_FLOAT_EQ(list->getPositionX(), -600);

    list->setLimitScroll(false, 0, 0);
    EXPECT_EQ(list->getMoveAbleRect(), engine::Rect(0, 0, 0, 0));
}

TEST_F(DragTest, WithPageAnimationOffTheListNeitherFollowsNorSettles) {
    KXHScrollLayer* list = addHList();
    list->setIsPageScrollAni(false);
    drag({200, 50}, {100, 50}, 4, 400);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);
    list->setPositionX(50);
    // 50 lies beyond the end, yet even a direct request to settle must leave the list there.
    list->updateScrollPosition(0, 0);
    step(30);
    EXPECT_FLOAT_EQ(list->getPositionX(), 50);
}

TEST_F(DragTest, AResumedListThawsATenthOfASecondLater) {
    KXHScrollLayer* list = addHList();
    list->pauseScroll();
    drag({200, 50}, {100, 50}, 4, 400);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);

    list->resumeScroll();
    // Three frames are 0.05 s and the drag adds 20 ms, so it falls wholly within the wait; six
    // more frames go past it.
    step(3);
    EXPECT_TRUE(list->isScrollPaused());
    drag({200, 50}, {100, 50}, 1, 20);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);
    step(6);
    EXPECT_FALSE(list->isScrollPaused());
    drag({200, 50}, {100, 50}, 4, 400);
    EXPECT_FLOAT_EQ(list->getPositionX(), -100);

    // A pause cancels a resume that still waits.
    list->resumeScroll();
    list->pauseScroll();
    // Twelve frames are 0.2 s, twice the wait, so a resume still alive would have thawed the list.
    step(12);
    EXPECT_TRUE(list->isScrollPaused());
}

TEST_F(DragTest, AListGoneBeforeItsResumeLeavesNoTimerBehind) {
    KXHScrollLayer* list = addHList();
    list->pauseScroll();
    list->resumeScroll();
    // Gone without a clean-up: the timer must go with the list itself.
    list->removeFromParentAndCleanup(false);
    step(12);
    // Reaching this line is the check: a timer that outlived the list would have fired during the
    // frames above.
    SUCCEED();
}

} // namespace
} // namespace scroll_test

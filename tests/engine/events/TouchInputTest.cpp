/*
 * Feeds scripted finger input to the engine and checks what touch listeners hear. Calls on input()
 * take window pixels unless told DESIGN, change the list of current touches and run the listeners
 * registered with the dispatcher. The listeners record what they hear, as copied touches or as
 * lines in m_log, and the tests compare that record with the list left behind.
 */
#include "EventFixture.h"

using namespace engine;
using events_test::EventFixture;

using TouchInputTest = EventFixture;

TEST_F(TouchInputTest, WindowPixelsBecomeDesignUnitsAndTouchesKeepTheirHistory) {
    // A 800 × 600 window showing a 400 × 300 design: 2 pixels a unit, y flipped.
    director()->setFrameSize(Size(800, 600));
    director()->setDesignResolutionSize(400, 300, DesignResolution::Policy_e::EXACT_FIT);
    // Holds copies, not pointers, so a later move cannot change what an earlier entry shows.
    std::vector<Touch> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { seen.push_back(*t); return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(*t); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        seen.push_back(*t);
        EXPECT_EQ(input()->findTouch(t->getId()), nullptr); // gone from the current list already
    };
    m_dispatcher->addEventListenerWithFixedPriority(l, 1);

    input()->touchBegan(4, {100, 500});
    input()->touchMoved(4, {110, 480});
    input()->touchEnded(4, {130, 440}); // the end point counts as a move too
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].getId(), 4);
    // 100 / 2 = 50 across, and (600 - 500) / 2 = 50 up from the bottom.
    EXPECT_EQ(seen[0].getLocation(), Vec2(50, 50));
    EXPECT_EQ(seen[0].getLocationInView(), Vec2(100, 500));
    EXPECT_EQ(seen[1].getLocation(), Vec2(55, 60));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(50, 50));
    EXPECT_EQ(seen[1].getDelta(), Vec2(5, 10));
    EXPECT_EQ(seen[2].getLocation(), Vec2(65, 80));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(50, 50));
    // The previous point is that of the last move, while the start stays at (100, 500) for the
    // touch's whole life.
    EXPECT_EQ(seen[2].getPreviousLocationInView(), Vec2(110, 480));
    EXPECT_EQ(seen[2].getStartLocationInView(), Vec2(100, 500));

    // Design units in, pixels derived.
    input()->touchBegan(5, {10, 20}, TouchInput::Space_e::DESIGN);
    // Back to pixels: 10 * 2 = 20 and 600 - 20 * 2 = 560.
    EXPECT_EQ(seen.back().getLocationInView(), Vec2(20, 560));
}

TEST_F(TouchInputTest, TheCurrentListFollowsTheFingersAndIgnoresStrayIds) {
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("l"), 1);
    input()->touchesBegan({{1, {0, 0}}, {2, {1, 1}}}, TouchInput::Space_e::DESIGN);
    began(1); // already down
    ASSERT_EQ(input()->getCurrentTouches().size(), 2u);
    EXPECT_EQ(input()->getCurrentTouches()[1]->getId(), 2);
    // Id 9 never began, so its move and end leave neither a log line nor a list entry.
    moved(9);
    ended(9);
    ended(1);
    ASSERT_EQ(input()->getCurrentTouches().size(), 1u);
    EXPECT_EQ(input()->getCurrentTouches()[0]->getId(), 2);
    EXPECT_EQ(m_log, (Log{"l began 1", "l began 2", "l ended 1"}));
    m_log.clear();
    // Touch 1 has ended by now, so only touch 2 hears a cancel.
    input()->cancelAllTouches();
    EXPECT_TRUE(input()->getCurrentTouches().empty());
    EXPECT_EQ(m_log, (Log{"l cancelled 2"}));
}

TEST_F(TouchInputTest, ATouchEndedFromInsideItsOwnMoveEndsOnce) {
    auto* l = oneByOne("l");
    l->onTouchMoved = [this](Touch* t, Event*) {
        m_log.push_back("moved");
        // The end is dispatched in full inside this call, so both listeners log it before "still
        // 1". getLocation() is in design units, hence the DESIGN argument.
        input()->touchEnded(t->getId(), t->getLocation(), TouchInput::Space_e::DESIGN);
        // The touch is still readable here.
        m_log.push_back("still " + std::to_string(t->getId()));
    };
    m_dispatcher->addEventListenerWithFixedPriority(l, 1);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("after"), 2);
    began(1);
    moved(1, 5, 5);
    // The touch left the list during its move, so this second end is a stray one and adds nothing
    // to the log.
    ended(1);
    // The later listener heard the end first, so the move that came before is not given to it after.
    EXPECT_EQ(m_log, (Log{"l began 1", "after began 1", "moved", "l ended 1", "after ended 1", "still 1"}));
}

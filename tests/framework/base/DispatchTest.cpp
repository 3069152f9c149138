#include "engine/events/Touch.h"
#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

namespace kxbase_test {
namespace {

// Two nodes overlapping on x 150..200: "top" is drawn over "bottom".
class DispatchTest : public KXTouchFixture {
protected:
    void SetUp() override {
        KXTouchFixture::SetUp();
        m_bottom = addNode(150, 100, 200, 100);
        m_top = addNode(100, 100, 100, 100);
        logEnds(m_bottom, "bottom");
        logEnds(m_top, "top");
    }

    TestKXNode* m_bottom = nullptr;
    TestKXNode* m_top = nullptr;
};

// Swallowing: the node on top claims the touch and the one below never hears it. Without swallowing the
// lower node takes the same finger too, but refuses another finger while the first is held.
TEST_F(DispatchTest, SwallowingAndOneNodeAtATime) {
    tap(1, 175, 150);
    EXPECT_EQ(takeLog(), (Lines{"top click", "top ended"}));

    m_top->setTouchSwallowsTouches(false);
    tap(1, 175, 150);
    EXPECT_EQ(takeLog(), (Lines{"top click", "top ended", "bottom click", "bottom ended"}));

    began(1, 120, 150);
    tap(2, 300, 150);
    ended(1, 120, 150);
    EXPECT_EQ(takeLog(), (Lines{"top click", "top ended"}));
}

// A priority set on a registered node applies at once, also between scene-graph order and a fixed
// priority (the listeners are registered again).
TEST_F(DispatchTest, PriorityChangesApplyToRegisteredListeners) {
    struct Case {
        int priority;
        const char* first;
    };
    for (const Case& c : {Case{-5, "bottom"}, Case{-6, "bottom"}, Case{0, "top"}}) {
        m_bottom->setTouchPriority(c.priority);
        tap(1, 175, 150);
        const Lines log = takeLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), std::string(c.first) + " click") << "priority " << c.priority;
    }
    // Fixed priorities above 0 come after the scene-graph listeners.
    m_top->setTouchPriority(5);
    tap(1, 175, 150);
    EXPECT_EQ(takeLog().front(), "bottom click");
}

// A refusal by the touch-able hook passes the touch on to the nodes below, and leaves the owner of
// another node's touch as it was.
TEST_F(DispatchTest, RefusalKeepsTheOwnerAndPassesTheTouchOn) {
    m_top->setOnTouchAble([](engine::Node*, KXTouchEvent*) { return false; });
    tap(1, 175, 150);
    EXPECT_EQ(takeLog(), (Lines{"bottom click", "bottom ended"}));
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);

    // bottom holds finger 1 unswallowed; top refuses the same finger; a third node still sees it owned.
    m_bottom->setTouchSwallowsTouches(false);
    m_bottom->setTouchPriority(-1);
    TestKXNode* third = addNode(600, 100);
    logEnds(third, "third");
    began(1, 175, 150);
    EXPECT_EQ(KXBase::globalMovingTouchId, 1);
    tap(2, 650, 150);
    ended(1, 175, 150);
    EXPECT_EQ(takeLog(), (Lines{"bottom click", "bottom ended"}));
}

// A hidden node refuses touches unless it takes them while invisible.
TEST_F(DispatchTest, InvisibleNodesTakeTouchesOnlyWhenAllowed) {
    TestKXNode* holder = addNode(600, 100);
    TestKXNode* hidden = addNode(0, 0, 100, 100, holder);
    logEnds(hidden, "hidden");
    holder->setVisible(false);
    tap(1, 650, 150);
    EXPECT_TRUE(takeLog().empty());
    hidden->setInvisibleTouchAble(true);
    tap(1, 650, 150);
    EXPECT_EQ(takeLog(), (Lines{"hidden click", "hidden ended"}));
}

// The hit area: the content rectangle, or the custom rectangle (node or world space) minus its hole;
// edges count.
TEST_F(DispatchTest, HitArea) {
    struct Case {
        const char* name;
        bool custom, inNode, hole;
        engine::Vec2 point;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"content edge", false, false, false, {700, 200}, true},
        {"outside content", false, false, false, {701, 150}, false},
        {"hole ignored without custom rect", false, false, true, {650, 150}, true},
        {"custom in node", true, true, false, {640, 140}, true},
        {"custom in node, outside", true, true, false, {690, 150}, false},
        {"custom in node, in the hole", true, true, true, {625, 125}, false},
        {"custom in node, around the hole", true, true, true, {640, 140}, true},
        {"custom in world", true, false, false, {20, 40}, true},
        {"custom in world, outside", true, false, false, {650, 150}, false},
    };
    for (const Case& c : cases) {
        TestKXNode* node = addNode(600, 100);
        if (c.custom) node->setCustomizeTouchRect(c.inNode ? engine::Rect(10, 10, 40, 40) : engine::Rect(10, 30, 20, 20), c.inNode);
        if (c.hole) node->setCustomizeHollowTouchRect({20, 20, 10, 10});
        engine::Touch touch(9, c.point, c.point);
        EXPECT_EQ(node->containsTouchLocation(&touch), c.hit) << c.name;
        node->removeFromParent();
    }
}

} // namespace
} // namespace kxbase_test

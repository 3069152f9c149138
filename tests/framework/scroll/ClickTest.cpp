/*
 * Checks when a touch on a cell counts as a click. The list reports the tag of the clicked cell
 * into m_clicked; one test taps at chosen points, the other drags from a cell and expects
 * scrolling alone.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <vector>

namespace scroll_test {
namespace {

class ClickTest : public ScrollFixture {
protected:
    // Clickable cells; the list is moved half a cell on, so cells 0 and 4 stick out of the window.
    KXHScrollLayer* clickableList() {
        ListSetup setup;
        setup.clickable = true;
        KXHScrollLayer* list = addHList(setup);
        list->setPositionX(-50);
        list->setOnItemClick([this](engine::Node* node, KXTouchEvent*) { m_clicked.push_back(node->getTag()); });
        step(1);
        return list;
    }
    std::vector<int> m_clicked;
};

TEST_F(ClickTest, ACellClickCountsOnlyInsideTheTouchRectangle) {
    struct Case {
        float x;
        std::vector<int> clicked;
    };
    // With the list at -50, x 380 is 430 inside the list and hits cell 4. At 420 the finger is
    // over the same cell but outside the window, so nothing is clicked.
    for (const Case& c : {Case{380, {4}}, Case{420, {}}, Case{20, {0}}, Case{-20, {}}, Case{160, {2}}}) {
        SCOPED_TRACE(c.x);
        KXHScrollLayer* list = clickableList();
        began(1, c.x, 50);
        step(1);
        ended(1, c.x, 50);
        EXPECT_EQ(m_clicked, c.clicked);
        m_clicked.clear();
        list->removeFromParent();
        step(1);
    }
}

TEST_F(ClickTest, ADragThatStartsOnACellScrollsTheListWithoutAClick) {
    KXHScrollLayer* list = clickableList();
    drag({250, 50}, {150, 50}, 4, 400);
    EXPECT_TRUE(m_clicked.empty());
    EXPECT_FLOAT_EQ(list->getPositionX(), -150);
}

} // namespace
} // namespace scroll_test

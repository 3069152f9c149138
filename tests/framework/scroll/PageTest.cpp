/*
 * Checks how lists move between pages: by dragging, by showPage, and with cells shown or loaded
 * around the current page. The drags run on the fixture's virtual clock, so their speed and the
 * easing after release are exact to the frame. The results are read from the list's position, the
 * page-change callback, and the visibility and load counters of the cells.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <string>
#include <vector>

namespace scroll_test {
namespace {

using PageTest = ScrollFixture;

// The sign that flips depends on the axis: a row goes forward when dragged left, a column when
// dragged up. From page 0 a drag the other way has no page to reach, so the list eases back to 0.
TEST_F(PageTest, APageViewFlipsOnePagePerDrag) {
    struct Case {
        bool vertical;
        float drag;
        int page;
    };
    // A drag of more than 100 flips; a long one flips only once.
    for (const Case& c : {Case{false, -101, 1}, Case{false, -100, 0}, Case{false, -500, 1}, Case{false, 150, 0},
                          Case{true, 101, 1}, Case{true, -150, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "column " : "row ") << c.drag);
        ListSetup setup;
        setup.count = 3;
        setup.width = c.vertical ? 100 : 400;
        setup.height = c.vertical ? 400 : 100;
        setup.window = c.vertical ? engine::Rect(0, 0, 100, 400) : engine::Rect(0, 0, 400, 100);
        // The cast gives both branches of the conditional one common pointer type.
        KXScrollLayer* list = c.vertical ? static_cast<KXScrollLayer*>(addVList(setup)) : addHList(setup);
        list->setIsPageView(true);
        std::vector<std::string> changes;
        list->setOnPageChange([&](engine::Node*, int now, int before) {
            changes.push_back(std::to_string(now) + "<" + std::to_string(before));
        });
        const engine::Vec2 from(c.vertical ? 50 : 300, c.vertical ? 100 : 50);
        const engine::Vec2 to = c.vertical ? from + engine::Vec2(0, c.drag) : from + engine::Vec2(c.drag, 0);
        drag(from, to, 5, 400);

        const std::vector<float> path = track(list, 20);
        const float target = c.vertical ? 400.0f * c.page : -400.0f * c.page;
        // An ease over 0.3 s.
        EXPECT_NE(path[8], target);
        EXPECT_FLOAT_EQ(path[18], target);
        EXPECT_FLOAT_EQ(list->getCurrentPage(), static_cast<float>(c.page));
        // Easing back to the page the drag started from must not be reported as a change.
        EXPECT_EQ(changes, c.page == 1 ? std::vector<std::string>{"1<0"} : std::vector<std::string>{});
        list->removeFromParent();
    }
}

// With three pages, -1 and 3 become 0 and 2 when clamped, but 2 and 0 when wrapped.
TEST_F(PageTest, PagesOutOfRangeClampWithAnimationAndWrapWithout) {
    struct Case {
        bool animation;
        float request;
        float shown;
    };
    for (const Case& c : {Case{true, -1, 0}, Case{true, 3, 2}, Case{false, -1, 2}, Case{false, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.animation << " " << c.request);
        ListSetup setup;
        setup.count = 3;
        setup.width = 400;
        KXHScrollLayer* list = addHList(setup);
        list->setIsPageScrollAni(c.animation);
        // Starting from page 1 means that every expected result needs a real move, so a request
        // that was simply ignored would fail.
        list->showPage(1, true, false);
        list->showPage(c.request, true, false);
        EXPECT_FLOAT_EQ(list->getPositionX(), -400 * c.shown);
        list->removeFromParent();
    }
}

TEST_F(PageTest, LazyListsLoadAndShowOnlyAroundThePage) {
    ListSetup setup;
    setup.count = 24;
    setup.lazy = true;
    KXHScrollLayer* list = addHList(setup);
    // The ranges below rely on four cells of 100 in a window of 400, hence 24 / 4 = 6 pages; stop
    // here if that does not hold.
    ASSERT_FLOAT_EQ(list->getPageCount(), 6);
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < list->getItemCount(); ++i)
            if (cellAt(list, i)->isVisible()) out.push_back(i);
        return out;
    };
    auto range = [](int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    };
    // Entering shows page 0: this page and the next.
    EXPECT_EQ(shown(), range(0, 7));
    EXPECT_EQ(cellAt(list, 7)->loads, 1);
    EXPECT_EQ(cellAt(list, 8)->loads, 0);

    // Page 3: from the first cell of page 2 to the last of page 4; pictures stay loaded.
    list->showPage(3, true, false);
    EXPECT_EQ(shown(), range(8, 19));
    EXPECT_EQ(cellAt(list, 19)->loads, 1);
    EXPECT_EQ(cellAt(list, 20)->loads, 0);
    EXPECT_EQ(cellAt(list, 0)->loads, 1);

    // A fling loads around the page it is heading for, at once.
    list->showPage(0, true, false);
    drag({300, 50}, {100, 50}, 4, 150);
    // No frame is stepped after the finger lifts, so this sees what the release itself did. The
    // fling heads for page 1, whose neighbours are pages 0 and 2, hence cells 0 to 11.
    EXPECT_EQ(shown(), range(0, 11));
}

// The list is not lazy, so hiding the cells outside page 1 (cells 4 to 7) has to come from this
// call.
TEST_F(PageTest, ShowPageAndHideOtherLeavesOnlyThatPage) {
    KXHScrollLayer* list = addHList();
    list->showPageAndHideOther(1);
    for (int i = 0; i < list->getItemCount(); ++i) EXPECT_EQ(cellAt(list, i)->isVisible(), i >= 4 && i <= 7) << i;
    EXPECT_FLOAT_EQ(list->getPositionX(), -400);
}

} // namespace
} // namespace scroll_test

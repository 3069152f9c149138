/*
 * Checks the geometry a scroll list works out from its cells: positions, content length, the range
 * it can scroll through, page counts and the cells a page starts and ends with. The tests lay a
 * list out through the fixture, read its getters and compare them with values computed by hand
 * from the cell size, gap and window. The table-driven tests remove the list at the end of a case,
 * so the next one starts without it in the scene. The last test lays the same list out a second
 * time with no cells.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <cmath>

namespace scroll_test {
namespace {

using LayoutTest = ScrollFixture;

// A negative gap counts as 0, so -5 keeps the pitch at 100. With gap 10 the pitch is 110 and the
// content 1100, which includes a gap after the last cell, so the lowest position is -(1100 - 400)
// = -700. The window's x of 50 shifts the cells, while its y of 20 leaves them at 0.
TEST_F(LayoutTest, RowCellsFollowEachOtherWithTheGap) {
    struct Case {
        float gap;
        float pitch;
    };
    for (const Case& c : {Case{0, 100}, Case{10, 110}, Case{-5, 100}}) {
        SCOPED_TRACE(c.gap);
        ListSetup setup;
        setup.window = {50, 20, 400, 100};
        setup.gap = c.gap;
        KXHScrollLayer* list = addHList(setup);
        ASSERT_EQ(list->getItemCount(), 10);
        EXPECT_EQ(list->getChildrenCount(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(cellAt(list, i)->getTag(), i);
            EXPECT_FLOAT_EQ(cellAt(list, i)->getPositionX(), 50 + c.pitch * i);
            EXPECT_FLOAT_EQ(cellAt(list, i)->getPositionY(), 0);
        }
        EXPECT_FLOAT_EQ(list->getContentWidth(), 10 * c.pitch);
        EXPECT_FLOAT_EQ(list->getMaxPosition(), 0);
        EXPECT_FLOAT_EQ(list->getMinPosition(), -(10 * c.pitch - 400));
        list->removeFromParent();
    }
}

// Cell 0 hangs from the window top at 400 - 100 = 300 and cell 9 ends up at -600. The content
// exceeds the window by 1000 - 400 = 600, the highest position, and 1000 / 400 = 2.5 rounds up to
// 3 pages.
TEST_F(LayoutTest, ColumnCellsRunDownFromTheTop) {
    ListSetup setup;
    setup.window = {0, 0, 100, 400};
    KXVScrollLayer* list = addVList(setup);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(cellAt(list, i)->getPositionY(), 300 - 100 * i) << i;
    EXPECT_FLOAT_EQ(list->getContentHeight(), 1000);
    EXPECT_FLOAT_EQ(list->getMinPosition(), 0);
    EXPECT_FLOAT_EQ(list->getMaxPosition(), 600);
    EXPECT_FLOAT_EQ(list->getPageCount(), 3);
    // The list moves up to show later cells.
    list->showPage(1, true, false);
    EXPECT_FLOAT_EQ(list->getPositionY(), 400);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);
}

// With a window of 100, an excess of 4 adds no page but an excess of 6 does.
TEST_F(LayoutTest, PagesRoundUpOnlyPastATolerance) {
    struct Case {
        float contentLength;
        float windowLength;
        float pages;
    };
    for (const Case& c : {Case{204, 100, 2}, Case{206, 100, 3}, Case{100, 100, 1}, Case{250, 100, 3},
                          Case{300, 0, 0}}) {
        SCOPED_TRACE(c.contentLength);
        ListSetup setup;
        setup.count = 1;
        setup.width = c.contentLength;
        setup.window = {0, 0, c.windowLength, 100};
        KXHScrollLayer* list = addHList(setup);
        EXPECT_FLOAT_EQ(list->getPageCount(), c.pages);
        // Guards the case with a window of length 0, where dividing by that length gives no usable
        // page number.
        EXPECT_FALSE(std::isnan(list->getPageFromPosition(-50)));
        list->removeFromParent();
    }
}

// Page 0.4 covers 160 to 560: cell 1 (100 to 200) has 40 inside and is left out, cell 5 (500 to
// 600) has 60 inside and counts, so the result is 2 to 5. With gap 50 the pitch is 150, and offset
// 600 is where cell 4 starts.
TEST_F(LayoutTest, PageItemsCountCellsMoreThanHalfInside) {
    struct Case {
        float gap;
        float page;
        int first;
        int last;
        float offset;
    };
    for (const Case& c : {Case{0, 0, 0, 3, 0}, Case{0, 1, 4, 7, 400}, Case{0, 0.4f, 2, 5, 200},
                          Case{0, 2, 8, 9, 800}, Case{50, 1, 4, 5, 600}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " page " << c.page);
        ListSetup setup;
        setup.gap = c.gap;
        KXHScrollLayer* list = addHList(setup);
        // No case expects -9, so an output that getPageItems leaves unwritten fails the
        // comparison.
        int first = -9, last = -9;
        float offset = -9;
        list->getPageItems(c.page, &first, &last, &offset);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_FLOAT_EQ(offset, c.offset);
        list->removeFromParent();
    }
}

TEST_F(LayoutTest, AnEmptyListHasNoChildrenPagesOrFirstCell) {
    KXHScrollLayer* list = addHList();
    int pageChanges = 0, stops = 0;
    list->setOnPageChange([&](engine::Node*, int, int) { ++pageChanges; });
    list->setOnScrollStoped([&](KXScrollLayer*) { ++stops; });
    // The list already holds the ten default cells, so this second layout must also drop them.
    list->initWithItems({}, {0, 0, 400, 100}, nullptr, true, 255, engine::Color3B::WHITE, true, false, false, 0, 0);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_FLOAT_EQ(list->getPageCount(), 0);
    EXPECT_EQ(list->getCurrentPageFirstItem(), nullptr);

    // No cell starts any page: the list stays where it is and reports no page change.
    list->setPositionX(-30);
    list->showPage(0, true, false);
    list->showNextPage();
    step(30);
    EXPECT_FLOAT_EQ(list->getPositionX(), -30);
    EXPECT_EQ(pageChanges, 0);
    // The stop callback still has to run although there was no page to go to.
    EXPECT_GT(stops, 0);
}

} // namespace
} // namespace scroll_test

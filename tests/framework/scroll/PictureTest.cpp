/*
 * Checks the page-dot bar, on its own and attached to a list, and the cells made from picture
 * files. The fixture writes two small solid pictures to temporary files, from which the bars and
 * cells are then built. A bar takes its pictures first and builds its children when it gets a
 * count; a list it is attached to supplies that count and moves the selection as pages change.
 * Sizes are chosen so that the dot, highlight and spacing can be told apart in the results.
 */
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXTrackBar.h"
#include "engine/image/Image.h"
#include "tests/framework/scroll/ScrollFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <string>
#include <vector>

namespace scroll_test {
namespace {

// GL for the sprites of the page-dot bar and of picture cells: a dot 4 × 4 and a highlight 6 × 6.
class PictureTest : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the set-up would carry on after a failed start.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(testing_support::ImageCompare::solid(4, 4, engine::Color4B(255, 255, 255, 255))
                        ->saveToFile(tempPath("dot.png"), false));
        ASSERT_TRUE(testing_support::ImageCompare::solid(6, 6, engine::Color4B(255, 0, 0, 255))
                        ->saveToFile(tempPath("sel.png"), false));
    }
    // A bar whose picture names were temporaries.
    KXTrackBar* makeBar(float space) {
        KXTrackBar* bar = KXTrackBar::create();
        {
            // Both strings are destroyed at the end of this block, before a caller sets the count.
            // The bar therefore has to hold its own copies of the names to build its children
            // later.
            const std::string normal = tempPath("dot.png"), selected = tempPath("sel.png");
            bar->setSpriteFile(normal.c_str(), selected.c_str(), 1.0f, space);
        }
        return bar;
    }
    // Which dots show, by tag.
    static std::vector<bool> dotsShown(KXTrackBar* bar) {
        std::vector<bool> out;
        // Dots carry the tags 0 to count - 1; the highlight has tag -1 and so stays out of this
        // list.
        for (int i = 0; i < bar->getCount(); ++i) out.push_back(bar->getChildByTag(i)->isVisible());
        return out;
    }
    static engine::Node* highlight(KXTrackBar* bar) { return bar->getChildByTag(-1); }
};

// The pitch is the highlight's width plus the space, 6 + 2 = 8, not the dot's 4. Three places and
// two spaces make 3 * 6 + 2 * 2 = 22 wide. The fourth child is the highlight, which takes the
// place of the selected dot, so that dot is hidden.
TEST_F(PictureTest, DotsAreSpacedByTheHighlightAndTheFirstIsSelected) {
    KXTrackBar* bar = makeBar(2);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    bar->setCount(3);
    ASSERT_EQ(bar->getChildrenCount(), 4u);
    EXPECT_EQ(bar->getContentSize(), engine::Size(22, 6));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->getChildByTag(i)->getPosition(), engine::Vec2(8.0f * i, 0)) << i;
    EXPECT_EQ(bar->getSelectedIndex(), 0);
    EXPECT_EQ(dotsShown(bar), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(highlight(bar)->isVisible());
    EXPECT_EQ(highlight(bar)->getLocalZOrder(), 1);

    bar->setSelectIndex(2);
    EXPECT_EQ(dotsShown(bar), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(highlight(bar)->getPosition(), engine::Vec2(16, 0));
    // Indices outside 0 to 2 and a count of 0 are ignored, leaving both the selection and the dots
    // as they were.
    for (int ignored : {3, -1}) bar->setSelectIndex(ignored);
    bar->setCount(0);
    EXPECT_EQ(bar->getSelectedIndex(), 2);
    EXPECT_EQ(bar->getCount(), 3);

    // A single dot is selected too.
    bar->setCount(1);
    EXPECT_EQ(bar->getSelectedIndex(), 0);
}

// With no picture names set, a count creates no children, and the selection stays at -1 even when
// an index is asked for.
TEST_F(PictureTest, ABarWithoutPicturesSelectsNothing) {
    KXTrackBar* bar = KXTrackBar::create();
    bar->setCount(3);
    bar->setSelectIndex(1);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    EXPECT_EQ(bar->getSelectedIndex(), -1);
}

TEST_F(PictureTest, ACloneHasTheSamePicturesCountAndSelection) {
    KXTrackBar* bar = makeBar(3);
    bar->setCount(4);
    // Index 2 differs from the 0 that setCount selects, so a copy that rebuilt its dots without
    // carrying the selection over would fail.
    bar->setSelectIndex(2);
    bar->setPosition(40, 30);
    auto* copy = dynamic_cast<KXTrackBar*>(bar->clone(true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCount(), 4);
    EXPECT_EQ(copy->getSelectedIndex(), 2);
    EXPECT_EQ(copy->getNormalFile(), bar->getNormalFile());
    EXPECT_EQ(copy->getContentSize(), bar->getContentSize());
    EXPECT_EQ(copy->getPosition(), engine::Vec2(40, 30));
    EXPECT_EQ(dotsShown(copy), (std::vector<bool>{true, true, false, true}));
}

// Attaching a bar after the layout gives it the list's page count and current page at once. A list
// with a single page hides its bar.
TEST_F(PictureTest, AListShowsItsPagesOnTheBar) {
    KXHScrollLayer* list = KXHScrollLayer::create();
    list->initWithItems(makeCells(3, 400, 100), {0, 0, 400, 100}, nullptr, false, 255, engine::Color3B::WHITE, false,
                        false, false, 0, 0);
    KXTrackBar* bar = makeBar(2);
    list->setPageChangedTrackbar(bar);
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getSelectedIndex(), 0);
    EXPECT_TRUE(bar->isVisible());
    list->showPage(2, true, false);
    EXPECT_EQ(bar->getSelectedIndex(), 2);

    KXHScrollLayer* single = KXHScrollLayer::create();
    single->initWithItems(makeCells(1, 400, 100), {0, 0, 400, 100}, nullptr, false, 255, engine::Color3B::WHITE, false,
                          false, false, 0, 0);
    KXTrackBar* hidden = makeBar(2);
    single->setPageChangedTrackbar(hidden);
    EXPECT_FALSE(hidden->isVisible());
}

// The unreadable second file yields no cell, so three names give two items. The tag still follows
// the place in the file list: the highlight is item 1 but has tag 2. Scale 2 turns the 4 wide dot
// into 8 and the 6 high highlight into 12.
TEST_F(PictureTest, PictureCellsTakeTheScaledSizeAndSkipUnreadableFiles) {
    const std::vector<std::string> files = {tempPath("dot.png"), tempPath("missing.png"), tempPath("sel.png")};
    KXScrollLayer::ItemList items = KXScrollItem::create(files, 10, 20, 2.0f);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0]->getWidth(), 8);
    EXPECT_FLOAT_EQ(items[1]->getHeight(), 12);
    EXPECT_EQ(items[1]->getContentNode()->getTag(), 2);
    EXPECT_EQ(items[1]->getContentNode()->getPosition(), engine::Vec2(10, 20));
}

} // namespace
} // namespace scroll_test

/*
 * Checks the item bar that the one-list and the tabbed picker share: which cells it holds, how far
 * and how long it slides, what its handle does, and how removed items and auto-hide behave. A test
 * takes a layer from the fixture's picker helper or from create on m_scene, drives it with show
 * and hide, and moves time on with stepSeconds before it reads the bar. The saved position is the
 * reference for movement: a shown bar stands there, and a hidden one is measured from it as a
 * share of the bar's width.
 */
#include "tests/game/widgets_picker/PickerFixture.h"

#include "MVFramework/scroll/KXVScrollLayer.h"

#include <gtest/gtest.h>

namespace widgets_picker_test {
namespace {

using ScrollBaseLayerTest = PickerFixture;

TEST_F(ScrollBaseLayerTest, CellsComeFromTheCategoryCountWithTheNoneItemForPlusOne) {
    const struct {
        const char* category;
        int first;
        int count;
    } cases[] = {{"p004_deco", 0, 23}, {"dorra_hat", 1, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        ScrollLayer* layer = picker(c.category);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getItems().size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            auto* cell = dynamic_cast<KXSprite*>(layer->getItems().at(i)->getContentNode());
            ASSERT_NE(cell, nullptr);
            // The tag is the item number, not the index in the list. dorra_hat starts at 1, so
            // index 10 carries tag 11; p004_deco starts at the none item, so index 22 carries tag
            // 22.
            EXPECT_EQ(cell->getUserTag(), c.first + i);
            EXPECT_EQ(cell->getUserString(), c.category);
        }
        KXSprite* first = icon(layer, c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getSpriteFileName(), c.first == 0 ? std::string("game/01_common/ui/cancel.png")
                                                           : categoryRow(c.category)->itemIcon(1));
        // Only the none item is click-able (so it is never dragged).
        EXPECT_EQ(first->isClickAble(), c.first == 0);
        layer->removeFromParent();
    }
}

TEST_F(ScrollBaseLayerTest, AnIconOutsideItsCategoryCountMapsToItemOne) {
    ScrollLayer* layer = picker("dorra_hat");
    ASSERT_NE(layer, nullptr);
    KXSprite* probe = KXSprite::create("game/01_common/ui/cancel.png", true);
    probe->setUserString("dorra_hat");
    // dorra_hat has 11 items, so 12 and -1 both fall back to item 1 while 11, the last, is kept. 0
    // is not treated as out of range, although this category has no none item: its key is
    // dorra_hat_0.
    for (auto [tag, key] : {std::pair{12.0f, "dorra_hat_1"}, {-1.0f, "dorra_hat_1"}, {11.0f, "dorra_hat_11"},
                            {0.0f, "dorra_hat_0"}}) {
        probe->setUserTag(tag);
        EXPECT_EQ(layer->getItemConfigKey(probe), key) << tag;
    }
}

TEST_F(ScrollBaseLayerTest, TheBarHidesByAShareOfItsWidthBySideStyleAndDepth) {
    const struct {
        _eDirection side;
        int style;
        bool fully;
        float share;
    } cases[] = {
        {DIRECTION_RIGHT, 1, true, 1.2f},   {DIRECTION_RIGHT, 1, false, 0.58f}, {DIRECTION_RIGHT, 2, true, 1.2f},
        {DIRECTION_RIGHT, 2, false, 0.84f}, {DIRECTION_LEFT, 1, true, -1.2f},   {DIRECTION_LEFT, 1, false, -0.82f},
        {DIRECTION_LEFT, 2, true, -1.2f},   {DIRECTION_LEFT, 2, false, -0.92f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " style " << c.style << " fully " << c.fully);
        // The cast gives both branches of the conditional a common type; pointers to two different
        // derived classes would not compile here.
        ScrollBaseLayer* layer = c.style == 1 ? static_cast<ScrollBaseLayer*>(ScrollLayer::create(c.side, "dorra_hat", m_scene))
                                              : ScrollDoubleLayer::create(c.side, m_scene);
        ASSERT_NE(layer, nullptr);
        layer->show(false, 0, false);
        KXLayer* bar = layer->getBarLayer();
        const engine::Vec2 shown = bar->getPosition();
        // Later offsets are taken from this place, so it must be the saved position before any
        // hide is measured.
        EXPECT_EQ(shown, bar->getSavedPosition());
        EXPECT_TRUE(layer->isVisible());
        layer->hide(false, c.fully, 0, false, false);
        // The sign follows the side: a right bar moves by a positive x, a left one by a negative
        // x. With a width of 100, style 1 on the right moves 58 when collapsed and 120 when fully
        // hidden, which is past its own width.
        EXPECT_NEAR(bar->getPositionX() - shown.x, c.share * bar->getContentSize().width, 0.01f);
        EXPECT_EQ(bar->getPositionY(), shown.y);
        EXPECT_EQ(layer->isVisible(), !c.fully);
        // The bar is disabled even when it is only collapsed and the layer is still visible.
        EXPECT_FALSE(bar->isEnabled());
        // Animated, the same place is reached after the 0.6 s slide.
        layer->show(false, 0, false);
        layer->hide(true, c.fully, 0, false, false);
        stepSeconds(0.65f);
        EXPECT_NEAR(bar->getPositionX() - shown.x, c.share * bar->getContentSize().width, 0.01f);
        EXPECT_EQ(layer->isVisible(), !c.fully);
        layer->removeFromParent();
    }
}

TEST_F(ScrollBaseLayerTest, ShowReturnsTheTimeUntilTheBarIsInPlace) {
    ScrollDoubleLayer* two = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    ASSERT_NE(two, nullptr);
    // 0.5 s of delay plus the 0.6 s slide gives 1.1 s.
    EXPECT_FLOAT_EQ(two->show(true, 0.5f, false), 1.1f);
    EXPECT_FALSE(two->isVisible());
    EXPECT_FALSE(two->getBarLayer()->isEnabled());
    // This is just past the 0.5 s delay: the layer has become visible, but the bar is still
    // sliding. The next 0.6 s brings the total to 1.15 s, past the 1.1 s that show returned.
    stepSeconds(0.55f);
    EXPECT_TRUE(two->isVisible());
    stepSeconds(0.6f);
    EXPECT_EQ(two->getBarLayer()->getPosition(), two->getBarLayer()->getSavedPosition());
    EXPECT_TRUE(two->getBarLayer()->isEnabled());

    // Style 1 adds the list's scroll demo the first time a category is shown in the run.
    ScrollLayer* one = ScrollLayer::create(DIRECTION_RIGHT, "p005_stars", m_scene);
    ASSERT_NE(one, nullptr);
    const float first = one->show(true, 0.5f, false);
    // Without the demo the answer is 1.6 s, as the second layer below shows. The demo's own length
    // depends on the list, so only its bounds are checked: more than 0.29 s and at most 1.5 s.
    EXPECT_GT(first, 1.6f + 0.29f);
    EXPECT_LE(first, 1.6f + 1.5f);
    ScrollLayer* again = ScrollLayer::create(DIRECTION_RIGHT, "p005_stars", m_scene);
    // A new layer of the same category gets no demo, so the record of shown categories must
    // outlive a single layer. Asking for no animation then takes off exactly the 0.6 s slide, from
    // 1.6 to 1.0.
    EXPECT_FLOAT_EQ(again->show(true, 0.5f, false), 1.6f);
    EXPECT_FLOAT_EQ(again->show(false, 0.5f, false), 1.0f);
}

TEST_F(ScrollBaseLayerTest, AShowAtOnceMakesTheNewPickerVisible) {
    ScrollLayer* layer = ScrollLayer::create(DIRECTION_RIGHT, "dorra_hat", m_scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());
    layer->show(false, 0, false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->getBarLayer()->isEnabled());
}

TEST_F(ScrollBaseLayerTest, TheHandleClosesOrTogglesWithAHalfSecondThrottle) {
    ScrollLayer* layer = picker("dorra_hat");
    ASSERT_NE(layer, nullptr);
    int closed = 0, collapsed = 0, expanded = 0;
    layer->m_onClose = [&] { ++closed; };
    layer->m_onCollapse = [&] { ++collapsed; };
    layer->m_onExpand = [&] { ++expanded; };
    KXSprite* handle = layer->getHandle();
    // Calls the handle's own click handler with no touch event, so the throttle under test is the
    // handler's and touch routing plays no part.
    auto click = [&] { handle->getOnClick()(handle, nullptr); };

    // Before updataCloseBtn the handle closes the picker.
    EXPECT_EQ(handle->getSpriteFileName(), "button/close.png");
    click();
    stepSeconds(0.7f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(layer->isVisible());

    // From here on the handle toggles between collapsed and expanded and no longer closes, which
    // is why closed must still be 1 at the end.
    layer->updataCloseBtn();
    layer->show(false, 0, false);
    EXPECT_EQ(handle->getSpriteFileName(), "game/01_common/ui/down.png");
    // Longer than the 500 ms throttle, so the first of the two clicks below counts and only the
    // second is dropped.
    stepSeconds(0.6f);
    click();
    click(); // within 500 ms: nothing
    stepSeconds(0.7f);
    EXPECT_EQ(collapsed, 1);
    EXPECT_EQ(handle->getSpriteFileName(), "game/01_common/ui/up.png");
    EXPECT_TRUE(layer->isVisible());
    click();
    stepSeconds(0.7f);
    EXPECT_EQ(expanded, 1);
    EXPECT_EQ(handle->getSpriteFileName(), "game/01_common/ui/down.png");
    EXPECT_EQ(layer->getBarLayer()->getPosition(), layer->getBarLayer()->getSavedPosition());
    EXPECT_EQ(closed, 1);
}

TEST_F(ScrollBaseLayerTest, ARemovedItemStaysOutOfReloadsUntilInsertedAgain) {
    ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    ASSERT_NE(layer, nullptr);
    layer->loadItemsWithCategory("dorra_hat");
    layer->removeScrollItem("dorra_hat", 5, false, true);
    EXPECT_EQ(layer->getCellSprite(5), nullptr);
    // Loading another category in between makes the next load of dorra_hat build its cells afresh,
    // so a missing item 5 comes from a remembered removal and not from a list left untouched.
    layer->loadItemsWithCategory("dorra_dress");
    layer->loadItemsWithCategory("dorra_hat");
    EXPECT_EQ(layer->getCellSprite(5), nullptr);
    EXPECT_EQ(layer->getItemList()->getItemCount(), 10);
    EXPECT_TRUE(layer->insertScrollItem("dorra_hat", 5));
    ASSERT_NE(layer->getCellSprite(5), nullptr);
    // Items of this category count from 1, so item 5 belongs at index 4. Insertion has to put it
    // back in its old place and not at the end.
    EXPECT_EQ(layer->getItemList()->getItem(4)->getContentNode(), layer->getCellSprite(5));
    layer->loadItemsWithCategory("dorra_hat");
    EXPECT_EQ(layer->getItemList()->getItemCount(), 11);
}

TEST_F(ScrollBaseLayerTest, TheAutoHideCollapsesTheBarAfterItsDelay) {
    ScrollLayer* layer = picker("dorra_hat");
    ASSERT_NE(layer, nullptr);
    const engine::Vec2 shown = layer->getBarLayer()->getSavedPosition();
    layer->setAutoHide(2, false);
    stepSeconds(1.5f);
    EXPECT_EQ(layer->getBarLayer()->getPosition(), shown);
    // 2.7 s in all, which covers the 2 s delay and the 0.6 s slide. The bar ends at the collapsed
    // share for style 1 on the right, 0.58, and not at the fully hidden 1.2.
    stepSeconds(1.2f);
    EXPECT_NEAR(layer->getBarLayer()->getPositionX() - shown.x, 0.58f * layer->getBarLayer()->getContentSize().width,
                0.01f);
}

} // namespace
} // namespace widgets_picker_test

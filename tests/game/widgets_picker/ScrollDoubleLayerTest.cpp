/*
 * Checks the tabbed picker: how its category tabs are laid out and counted, and what opening one
 * does to the item bar, the selection and the ad banner. Tests build a shown layer with tabs(),
 * look up icons by key with tab(), and open them either directly through clickedCategory or with
 * simulated touches. Opening is throttled to once in 800 ms and the bar needs 0.5 s to reload, so
 * the order of waiting, clicking and waiting again matters. Banner traffic is read back from the
 * requests recorded by the fake Java side.
 */
#include "tests/game/widgets_picker/PickerFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/scroll/KXVScrollLayer.h"

#include <gtest/gtest.h>

namespace widgets_picker_test {
namespace {

class ScrollDoubleLayerTest : public PickerFixture {
protected:
    // Builds a layer on the right that is already shown, with the count taken from the number of
    // keys. EXPECT with an early return is used because ASSERT works only in functions returning
    // void; callers must check for null themselves.
    ScrollDoubleLayer* tabs(std::initializer_list<const char*> keys, float spacing = 20) {
        ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->initCategoryIcons(static_cast<int>(keys.size()), spacing, 0, keys);
        layer->show(false, 0, false);
        step();
        return layer;
    }
    // Returns null for a key that has no icon, such as one whose category could not be built.
    KXSprite* tab(ScrollDoubleLayer* layer, const std::string& key) const {
        for (KXSprite* icon : layer->getCategoryIcons())
            if (icon->getUserString() == key) return icon;
        return nullptr;
    }
    // Opens a tab past the 800 ms throttle and the 0.5 s reload.
    bool open(ScrollDoubleLayer* layer, const std::string& key) {
        stepSeconds(0.9f);
        const bool opened = layer->clickedCategory(tab(layer, key), true);
        stepSeconds(0.6f);
        return opened;
    }
    // Keeps only the show and hide codes, in the order they were sent, so queries such as
    // IS_ADS_VISIBLE do not disturb the comparisons.
    std::vector<int> bannerRequests() const {
        std::vector<int> codes;
        for (const auto& request : m_java.requests())
            if (request.code == KXAction::SHOW_ADS || request.code == KXAction::HIDE_ADS)
                codes.push_back(request.code);
        return codes;
    }
};

TEST_F(ScrollDoubleLayerTest, TabsAreTenApartUpToFiftyAndAsGivenAbove) {
    for (auto [spacing, gap] : {std::pair{20.0f, 10.0f}, {30.0f, 10.0f}, {50.0f, 10.0f}, {60.0f, 60.0f}}) {
        SCOPED_TRACE(spacing);
        ScrollDoubleLayer* layer = tabs({"dorra_hat", "dorra_dress", "dorra_shoes"}, spacing);
        ASSERT_NE(layer, nullptr);
        KXVScrollLayer* list = layer->getCategoryList();
        ASSERT_EQ(list->getItemCount(), 3);
        EXPECT_FLOAT_EQ(list->getItemSpace(), gap);
        // Positions fall from one tab to the next, so the first minus the second is positive. The
        // distance is a tab's height plus the gap: spacing 20 gives height + 10, spacing 60 gives
        // height + 60.
        const float step = list->getItem(0)->getContentNode()->getPositionY() - list->getItem(1)->getContentNode()->getPositionY();
        EXPECT_FLOAT_EQ(step, list->getItem(0)->getHeight() + gap);
        layer->removeFromParent();
    }
}

TEST_F(ScrollDoubleLayerTest, TheCountLeavesOutCancelKeysAndTabsThatCouldNotBeBuilt) {
    const struct {
        std::initializer_list<const char*> keys;
        std::size_t tabs;
        int count;
    } cases[] = {
        {{}, 0, 0},
        {{"fguest_hat", "fguest_cancel"}, 2, 1},
        {{"dorra_hat", "no_such_category", "dorra_dress"}, 2, 2},
    };
    for (const auto& c : cases) {
        ScrollDoubleLayer* layer = tabs(c.keys);
        ASSERT_NE(layer, nullptr);
        // Three numbers can differ for the same keys. A cancel key gets an icon but is not
        // counted: 2 icons, count 1. An unknown category gets neither, so three keys give 2 icons
        // and count 2.
        EXPECT_EQ(layer->getCategoryIcons().size(), c.tabs);
        EXPECT_EQ(layer->m_categoryCount, c.count);
        // The list still has one entry for each key, even where no icon was built, so a list index
        // is not an index into the icons.
        EXPECT_EQ(layer->getCategoryList()->getItemCount(), static_cast<int>(c.keys.size()));
        // The list form leaves the count as it is.
        layer->initCategoryIcons(std::vector<std::string>{"dorra_hat"}, 20, 0);
        EXPECT_EQ(layer->m_categoryCount, c.count);
        layer->removeFromParent();
    }
    // A count above the keys given reads only the keys.
    ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    layer->initCategoryIcons(5, 20, 0, {"dorra_hat"});
    EXPECT_EQ(layer->m_categoryCount, 1);
}

TEST_F(ScrollDoubleLayerTest, OpeningATabReloadsTheBarAndReTappingOnlyBounces) {
    ScrollDoubleLayer* layer = tabs({"dorra_hat", "dorra_dress"});
    ASSERT_NE(layer, nullptr);
    // 0.01 is the scale of a closed bar; opening a tab grows it to 1.
    EXPECT_FLOAT_EQ(layer->getItemsBg()->getScale(), 0.01f);
    stepSeconds(0.9f);
    ASSERT_TRUE(layer->clickedCategory(tab(layer, "dorra_hat"), true));
    EXPECT_EQ(layer->getCategory(), "dorra_hat");
    EXPECT_TRUE(layer->isCategoryIconSelected(tab(layer, "dorra_hat")));
    // Shrinks for 0.2 s, loads, grows for 0.3 s.
    stepSeconds(0.25f);
    EXPECT_EQ(dynamic_cast<KXSprite*>(layer->getItemList()->getItem(0)->getContentNode())->getUserString(), "dorra_hat");
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(layer->getItemsBg()->getScale(), 1.0f);

    // Within 800 ms another tab is refused.
    EXPECT_FALSE(layer->clickedCategory(tab(layer, "dorra_dress"), true));
    EXPECT_EQ(layer->getSelectedCategoryIcon(), tab(layer, "dorra_hat"));

    // Holding the item's pointer tells a reload from a bounce: if tapping the same tab rebuilt the
    // list, index 0 would be another object.
    KXScrollItem* first = layer->getItemList()->getItem(0);
    // open() first waits 0.9 s, so the refusal here comes from the tab being selected already and
    // not from the throttle.
    EXPECT_FALSE(open(layer, "dorra_hat"));
    EXPECT_EQ(layer->getItemList()->getItem(0), first);
    EXPECT_NE(soundRecord("Common:010"), nullptr);

    EXPECT_TRUE(open(layer, "dorra_dress"));
    EXPECT_FALSE(layer->isCategoryIconSelected(tab(layer, "dorra_hat")));
    EXPECT_TRUE(layer->isCategoryIconSelected(tab(layer, "dorra_dress")));
    EXPECT_EQ(layer->getCategory(), "dorra_dress");

    // Closing the bar also drops the selection.
    layer->hideSecendMenu();
    EXPECT_FLOAT_EQ(layer->getItemsBg()->getScale(), 0.01f);
    EXPECT_EQ(layer->getSelectedCategoryIcon(), nullptr);
    EXPECT_FALSE(layer->isCategoryIconSelected(tab(layer, "dorra_dress")));
}

TEST_F(ScrollDoubleLayerTest, ShoesHideTheBannerWhichLaterCategoriesShowAgainWhenItIsNotVisible) {
    ScrollDoubleLayer* layer = tabs({"dorra_shoes", "dorra_hat", "dorra_dress"});
    ASSERT_NE(layer, nullptr);
    // Drops whatever was sent while the layer was being built and shown, so the lists below start
    // with the shoes.
    m_java.clearRequests();
    const int show = KXAction::SHOW_ADS, hide = KXAction::HIDE_ADS;
    ASSERT_TRUE(open(layer, "dorra_shoes"));
    EXPECT_TRUE(layer->isBannerHidden());
    EXPECT_EQ(bannerRequests(), std::vector<int>{hide});
    // With the banner reported as not visible, each later category sends SHOW_ADS again: hat gives
    // hide, show and dress gives hide, show, show.
    m_java.setReturn(KXAction::IS_ADS_VISIBLE, "N");
    ASSERT_TRUE(open(layer, "dorra_hat"));
    EXPECT_EQ(bannerRequests(), (std::vector<int>{hide, show}));
    // Asking for the banner does not clear the hidden flag; that is why the next category asks
    // once more.
    EXPECT_TRUE(layer->isBannerHidden());
    ASSERT_TRUE(open(layer, "dorra_dress"));
    EXPECT_EQ(bannerRequests(), (std::vector<int>{hide, show, show}));
    // A visible banner is left alone.
    m_java.setReturn(KXAction::IS_ADS_VISIBLE, "Y");
    ASSERT_TRUE(open(layer, "dorra_hat"));
    EXPECT_EQ(bannerRequests(), (std::vector<int>{hide, show, show}));
}

TEST_F(ScrollDoubleLayerTest, ATapOrADragOutOfATabOpensItThroughTheScenesCallbacks) {
    ScrollDoubleLayer* layer = tabs({"dorra_hat", "dorra_dress"});
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> calls;
    layer->m_onCategoryTouch = [&](engine::Node* node, KXTouchEvent*) {
        calls.push_back("touch " + dynamic_cast<KXSprite*>(node)->getUserString());
    };
    // Gets past the 800 ms throttle, which would otherwise refuse the tap.
    stepSeconds(0.9f);
    const engine::Vec2 hat = worldOf(tab(layer, "dorra_hat"));
    tap(1, hat.x, hat.y);
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"touch dorra_hat"});
    EXPECT_EQ(layer->getSelectedCategoryIcon(), tab(layer, "dorra_hat"));

    stepSeconds(0.9f);
    KXSprite* dress = tab(layer, "dorra_dress");
    const engine::Vec2 at = worldOf(dress);
    const engine::Vec2 before = dress->getPosition();
    began(1, at.x, at.y);
    // Moves the finger 3 to the left on each of five steps, 15 in all, with a frame between moves
    // so that the drag is handled as it goes on.
    for (int i = 1; i <= 5; ++i) {
        moved(1, at.x - 3 * i, at.y);
        step();
    }
    ended(1, at.x - 15, at.y);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"touch dorra_hat", "touch dorra_dress"}));
    EXPECT_EQ(layer->getSelectedCategoryIcon(), dress);
    // The tab itself is back where it started once the finger is lifted.
    EXPECT_EQ(dress->getPosition(), before);

    // The scene's click callback replaces the opening.
    int clicks = 0;
    // With this callback set the tap is handed to the scene alone: hat is tapped, clicks becomes
    // 1, and dress stays selected.
    layer->m_onCategoryClick = [&](engine::Node*, KXTouchEvent*) { ++clicks; };
    stepSeconds(0.9f);
    tap(1, hat.x, hat.y);
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer->getSelectedCategoryIcon(), dress);
}

TEST_F(ScrollDoubleLayerTest, ALayerWithoutTabsOnlyClosesItsBar) {
    ScrollDoubleLayer* layer = tabs({});
    ASSERT_NE(layer, nullptr);
    // Opens the bar by hand, since there is no tab to do it; hideSecendMenu then has something to
    // close.
    layer->setItemsBar(true, false);
    layer->hideSecendMenu();
    EXPECT_FLOAT_EQ(layer->getItemsBg()->getScale(), 0.01f);
    // With no icon to choose, showing the menu must leave the selection null.
    layer->showSecendMenu();
    EXPECT_EQ(layer->getSelectedCategoryIcon(), nullptr);
}

} // namespace
} // namespace widgets_picker_test

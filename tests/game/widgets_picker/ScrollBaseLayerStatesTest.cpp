/*
 * Checks how the picker treats priced, winnable, waiting and owned items, and how taps become
 * selections, dialogs and callbacks to the scene. The tests prepare the config rows and the save,
 * create a picker and mostly tap by calling clickedItem with a null event, which skips the touch
 * rules. Purchases then go through answerDialog. A change made straight in the save reaches an
 * open picker only when its refresh runs, which is why such changes are followed by waits of 0.6
 * seconds.
 */
#include "tests/game/widgets_picker/PickerFixture.h"

#include "game/common/flow/Loading.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <gtest/gtest.h>

namespace widgets_picker_test {
namespace {

class ScrollBaseLayerStatesTest : public PickerFixture {
protected:
    // Item 2 of the hats priced at five hearts.
    void priceHatTwoAtFive() {
        ScrollItemsConfig* row = itemRow("dorra_hat_2");
        ASSERT_NE(row, nullptr);
        row->state = ItemState_Priced;
        // For a priced item this text is the price. It is set before the picker is made, so that
        // the cell is built as priced.
        row->stateParam = "5";
    }
    // Records each click with its icon and event, attached once the opening is over. Returns null
    // if there is no picker.
    ScrollLayer* hats() {
        ScrollLayer* layer = picker("dorra_hat");
        if (layer)
            layer->m_onItemClick = [this](engine::Node* node, KXTouchEvent* event) {
                m_clicks.push_back({node, event});
            };
        return layer;
    }
    // What the scene was handed with one click. The event is null when the tap came from
    // clickedItem without a touch, and neither pointer is owned.
    struct Click {
        engine::Node* icon;
        KXTouchEvent* event;
    };
    std::vector<Click> m_clicks;
};

TEST_F(ScrollBaseLayerStatesTest, BuyingWithEnoughHeartsSpendsThemAndSelectsTheItem) {
    priceHatTwoAtFive();
    save()->setGameHeartCnt(5, false);
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    KXSprite* two = icon(layer, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(layer->getItemState("dorra_hat_2"), ItemState_Priced);
    // Taken before the purchase, while the cell still has its corner, so that its fading can be
    // followed through the same pointer.
    engine::Node* corner = layer->getCellSprite(2)->getChildByName("acc_node");
    ASSERT_NE(corner, nullptr);

    int notified = 0;
    // Added after the balance was set, so the count of 1 below comes from the spending alone.
    director()->getEventDispatcher()->addCustomEventListener(GameSaveData::STAR_CHANGE_NOTIFY,
                                                             [&](engine::EventCustom*) { ++notified; });
    layer->clickedItem(two, nullptr);
    EXPECT_EQ(openDialogFile(), "game/json/usestar.json");
    // The scene hears nothing while the question is open. The click comes with the yes, after the
    // hearts are spent.
    EXPECT_TRUE(m_clicks.empty());
    answerDialog("sure");

    EXPECT_EQ(save()->getGameHeartCnt(), 0);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(save()->isItemGetted("dorra_hat_2"));
    EXPECT_EQ(layer->getItemState("dorra_hat_2"), ItemState_Owned);
    ASSERT_EQ(m_clicks.size(), 1u);
    EXPECT_EQ(m_clicks[0].icon, two);
    EXPECT_EQ(m_clicks[0].event, nullptr);
    EXPECT_EQ(layer->getSelections("dorra_hat"), std::vector<std::string>{"dorra_hat_002"});
    // The corner fades out to the right and goes.
    const float cornerX = corner->getPositionX();
    // Looks at the corner midway. After 0.4 seconds in all it has been removed, and the pointer to
    // it is not used again.
    stepSeconds(0.15f);
    EXPECT_GT(corner->getPositionX(), cornerX);
    EXPECT_LT(corner->getOpacity(), 255);
    stepSeconds(0.25f);
    EXPECT_EQ(layer->getCellSprite(2)->getChildByName("acc_node"), nullptr);
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    director()->getEventDispatcher()->removeCustomEventListeners(GameSaveData::STAR_CHANGE_NOTIFY);
}

TEST_F(ScrollBaseLayerStatesTest, WithTooFewHeartsOnlyTheNotEnoughDialogOpensAndNothingIsBought) {
    priceHatTwoAtFive();
    save()->setGameHeartCnt(4, false);
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    layer->clickedItem(icon(layer, 2), nullptr);
    EXPECT_EQ(openDialogFile(), "game/json/nostar.json");
    closeDialogs();
    // Even a yes to the spend dialog buys nothing once the balance has dropped below the price.
    save()->setGameHeartCnt(5, false);
    layer->clickedItem(icon(layer, 2), nullptr);
    EXPECT_EQ(openDialogFile(), "game/json/usestar.json");
    // The dialog was opened with 5 hearts, but the price is compared again when the answer comes,
    // and 4 is too few.
    save()->setGameHeartCnt(4, false);
    answerDialog("sure");
    // Long enough for a refresh, so an item granted late would show up too.
    stepSeconds(0.6f);
    EXPECT_EQ(save()->getGameHeartCnt(), 4);
    EXPECT_FALSE(save()->isItemGetted("dorra_hat_2"));
    EXPECT_EQ(layer->getItemState("dorra_hat_2"), ItemState_Priced);
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(ScrollBaseLayerStatesTest, AnAnswerAfterThePickerHasGoneDoesNothing) {
    priceHatTwoAtFive();
    save()->setGameHeartCnt(5, false);
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    layer->clickedItem(icon(layer, 2), nullptr);
    ASSERT_NE(openDialog(), nullptr);
    // The dialog hangs on the scene and not on the picker, so it stays open and can still be
    // answered. The answer then has to find out that its picker is gone and leave the hearts
    // alone.
    layer->removeFromParent();
    step();
    answerDialog("sure");
    EXPECT_EQ(save()->getGameHeartCnt(), 5);
    EXPECT_FALSE(save()->isItemGetted("dorra_hat_2"));
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(ScrollBaseLayerStatesTest, TapsSelectByTheCategoryRules) {
    // The taps are item indexes, made in that order. The expected selections are full keys with
    // three digits, in the order in which they were selected.
    const struct {
        const char* name;
        bool multi;
        bool tapDeselects;
        std::vector<int> taps;
        std::vector<std::string> selected;
    } cases[] = {
        {"single", false, false, {2, 4}, {"dorra_hat_004"}},
        {"single, tap again keeps", false, false, {4, 4}, {"dorra_hat_004"}},
        {"single, tap again deselects", false, true, {4, 4}, {}},
        {"multi", true, false, {2, 4}, {"dorra_hat_002", "dorra_hat_004"}},
        {"multi, tap again keeps", true, false, {2, 4, 4}, {"dorra_hat_002", "dorra_hat_004"}},
        {"multi, tap again deselects", true, true, {2, 4, 4}, {"dorra_hat_002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollCategoryConfig* row = categoryRow("dorra_hat");
        // multi lets selections add up, where otherwise a new one replaces the old.
        // clickCancelAble decides whether tapping a selected item takes it out again: with taps 2,
        // 4, 4 only item 2 is left.
        row->multiSelect = c.multi;
        row->clickCancelAble = c.tapDeselects;
        ScrollLayer* layer = hats();
        ASSERT_NE(layer, nullptr);
        m_clicks.clear();
        for (int tap : c.taps) layer->clickedItem(icon(layer, tap), nullptr);
        EXPECT_EQ(layer->getSelections("dorra_hat"), c.selected);
        // Each tap reaches the scene, including one that changes nothing and one that deselects.
        EXPECT_EQ(m_clicks.size(), c.taps.size());
        for (int index = 1; index <= 11; ++index) {
            // Builds the selection key with the index padded to three digits, so 2 becomes
            // dorra_hat_002 and 11 becomes dorra_hat_011. The config rows use the bare index, as
            // in dorra_hat_2.
            const bool listed = std::find(c.selected.begin(), c.selected.end(),
                                          "dorra_hat_" + std::string(index < 10 ? "00" : "0") + std::to_string(index)) !=
                                c.selected.end();
            KXSprite* cell = layer->getCellSprite(index);
            EXPECT_EQ(cell->isSelected(), listed) << index;
            // The selected cell shows its "_l" picture.
            EXPECT_EQ(cell->getSpriteFileName(), listed ? "game/01_common/ui/itemsbga_l.png" : "game/01_common/ui/itemsbga.png")
                << index;
        }
        layer->removeFromParent();
    }
}

TEST_F(ScrollBaseLayerStatesTest, TheNoneItemOnlyReachesTheScene) {
    ScrollLayer* layer = picker("p004_deco");
    ASSERT_NE(layer, nullptr);
    int clicks = 0;
    layer->m_onItemClick = [&](engine::Node*, KXTouchEvent*) { ++clicks; };
    // The none item has index 0, ahead of the numbered ones. Its click is passed on, but it is not
    // entered as a selection.
    layer->clickedItem(icon(layer, 0), nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(layer->getSelections("p004_deco").empty());
    EXPECT_EQ(soundRecord("Common:010"), nullptr);
}

TEST_F(ScrollBaseLayerStatesTest, ACategoryUsedUpOnDragOutKeepsNoSelection) {
    categoryRow("dorra_hat")->removeOnDragOut = true;
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    layer->clickedItem(icon(layer, 3), nullptr);
    // Selecting an item directly leaves the list empty as well, so the rule does not depend on a
    // tap.
    layer->setItemIsSelected("dorra_hat", 4, true, nullptr);
    EXPECT_TRUE(layer->getSelections("dorra_hat").empty());
}

TEST_F(ScrollBaseLayerStatesTest, APetIsOwnedUnderItsName) {
    ScrollLayer* layer = picker("p006_monster");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(itemRow("p006_monster_4")->name, "pig");
    EXPECT_EQ(layer->getItemState("p006_monster_4"), ItemState_ToWin);
    // Owning the row's key changes nothing for a pet, even after a refresh. Only its name, here
    // "pig", makes it owned.
    save()->setItemGetted("p006_monster_4");
    stepSeconds(0.6f);
    EXPECT_EQ(layer->getItemState("p006_monster_4"), ItemState_ToWin);
    save()->setItemGetted("pig");
    stepSeconds(0.6f);
    EXPECT_EQ(layer->getItemState("p006_monster_4"), ItemState_Owned);
}

TEST_F(ScrollBaseLayerStatesTest, ThePetOfferStoresThePetAndGoesToAnotherMiniGame) {
    ScrollLayer* layer = picker("p006_monster");
    ASSERT_NE(layer, nullptr);
    // Sets a known last game first, so that the move to another one can be seen.
    save()->setLastGame(GameNumber_Makeup);
    layer->clickedItem(icon(layer, 7), nullptr);
    EXPECT_EQ(openDialogFile(), "game/json/getitem.json");
    answerDialog("yes");
    // The stored pet index counts from zero, so item 7 is stored as 6.
    EXPECT_EQ(save()->getCurSelectedPetIndex(), 6);
    EXPECT_NE(save()->getLastGame(), GameNumber_Makeup);
    const GameNumber game = save()->getLastGame();
    // Any of the five games will do, so the test does not rely on which one is chosen.
    EXPECT_TRUE(game == GameNumber_PrincessDress || game == GameNumber_Nail || game == GameNumber_GuitarChoice ||
                game == GameNumber_MusicStage || game == GameNumber_GuestDress)
        << game;
}

// A won item plays its first-pick effect once, ending on its own picture (by its index, even with the
// none item leading the list).
TEST_F(ScrollBaseLayerStatesTest, TheFirstPickEffectPlaysOnceAndEndsOnTheItemsOwnPicture) {
    ScrollItemsConfig* row = itemRow("p004_deco_2");
    row->state = ItemState_ToWin;
    row->stateParam = "6";
    save()->setItemGetted("p004_deco_2");
    // Created directly because picker() would let three seconds pass, and the effect is over after
    // about 1.4.
    ScrollLayer* layer = ScrollLayer::create(DIRECTION_RIGHT, "p004_deco", m_scene);
    ASSERT_NE(layer, nullptr);
    KXSprite* two = icon(layer, 2);
    ASSERT_NE(two, nullptr);
    // The effect is marked as played as soon as it starts, not when it ends.
    EXPECT_TRUE(save()->isPlayItemAni("p004_deco_2"));
    EXPECT_EQ(layer->getItemState("p004_deco_2"), ItemState_Owned);
    // Grey while the effect runs, its own picture afterwards.
    EXPECT_EQ(two->getOpacity(), 180);
    stepSeconds(1.4f);
    EXPECT_EQ(two->getSpriteFileName(), categoryRow("p004_deco")->itemIcon(2));
    EXPECT_EQ(two->getOpacity(), 255);
    ASSERT_NE(soundRecord("Common:016"), nullptr);
    // Later refreshes and reloads leave it alone.
    two->setOpacity(254);
    stepSeconds(1.0f);
    EXPECT_EQ(two->getOpacity(), 254);
    layer->loadItemsWithCategory("p004_deco");
    stepSeconds(1.5f);
    // The icon is looked up again because a reload builds new cells. It is back at 255, not at the
    // 180 with which the effect starts.
    EXPECT_EQ(icon(layer, 2)->getOpacity(), 255);
    EXPECT_EQ(icon(layer, 2)->getSpriteFileName(), categoryRow("p004_deco")->itemIcon(2));
}

// A scene that changes the category from inside the refresh's callback ends the loop over the old cells.
TEST_F(ScrollBaseLayerStatesTest, ACategoryChangeInsideTheRefreshEndsItsLoop) {
    ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    ASSERT_NE(layer, nullptr);
    layer->show(false, 0, false);
    for (int index : {2, 3}) {
        ScrollItemsConfig* row = itemRow("dorra_hat_" + std::to_string(index));
        row->state = ItemState_Priced;
        row->stateParam = "1";
    }
    layer->loadItemsWithCategory("dorra_hat");
    stepSeconds(3);
    int reloads = 0;
    layer->m_onItemClick = [&](engine::Node*, KXTouchEvent*) {
        // Loading from inside the callback replaces the cells the refresh is still walking over.
        // The refresh has to notice that and stop.
        ++reloads;
        layer->loadItemsWithCategory("dorra_dress");
    };
    // Item 2 is bought and was the last tapped, so its refresh selects it and tells the scene, which
    // loads another category; item 3, still priced, is not refreshed into the new category's states.
    layer->clickedItem(icon(layer, 2), nullptr);
    closeDialogs();
    save()->setItemGetted("dorra_hat_2");
    stepSeconds(0.6f);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(layer->getCategory(), "dorra_dress");
    // An item without a recorded state reads as owned. Had the loop gone on to item 3, it would
    // have been entered as priced.
    EXPECT_EQ(layer->getItemState("dorra_hat_3"), ItemState_Owned) << "a state of the old category was entered";
    EXPECT_EQ(layer->getItemList()->getItemCount(), 11);
    // Each cell carries its category as its user string, so a leftover from the old list would be
    // found here.
    for (KXScrollItem* cell : layer->getItemList()->getItems())
        EXPECT_EQ(dynamic_cast<KXSprite*>(cell->getContentNode())->getUserString(), "dorra_dress");
}

TEST_F(ScrollBaseLayerStatesTest, AWaitingItemInViewIsCollectedAndSelected) {
    // The item is put among the waiting ones before the list is loaded, so the picker finds it
    // there when its cells come into view.
    save()->setItemWaitGet("dorra_hat_2", true);
    ScrollItemsConfig* row = itemRow("dorra_hat_2");
    row->state = ItemState_ToWin;
    // picker() would load the category and run the clock before a callback could be attached. Here
    // the category is loaded after m_onItemClick is set, so the click made by the collecting is
    // counted.
    ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    ASSERT_NE(layer, nullptr);
    layer->show(false, 0, false);
    int clicks = 0;
    layer->m_onItemClick = [&](engine::Node*, KXTouchEvent*) { ++clicks; };
    layer->loadItemsWithCategory("dorra_hat");
    stepSeconds(3);
    EXPECT_TRUE(save()->isItemGetted("dorra_hat_2"));
    EXPECT_TRUE(save()->getWaitGetItems().empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer->getSelections("dorra_hat"), std::vector<std::string>{"dorra_hat_002"});
}

} // namespace
} // namespace widgets_picker_test

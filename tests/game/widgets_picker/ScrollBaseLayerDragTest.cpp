/*
 * Drives a one-category picker with a simulated finger and checks when an item leaves the list,
 * how its drag node behaves and what the scene is told. hats() builds the picker and logs the
 * callbacks by name in m_calls, drag() sends the finger's path, and dragNodeOf tells whether an
 * icon has something being dragged. A drag that has begun lasts until resumeScroll is called, so
 * lifting the finger is not enough to free the list. Tests that change config rows do so before
 * they create the picker.
 */
#include "tests/game/widgets_picker/PickerFixture.h"

#include "game/widgets/Model.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"

#include <gtest/gtest.h>

namespace widgets_picker_test {
namespace {

class ScrollBaseLayerDragTest : public PickerFixture {
protected:
    // The callbacks are attached after picker() has let the opening run its three seconds, so
    // m_calls holds only what the test causes. The log is not cleared here, and a test that builds
    // several pickers clears it itself. Returns null when the picker could not be created, for the
    // caller to assert on.
    ScrollLayer* hats() {
        ScrollLayer* layer = picker("dorra_hat");
        if (!layer) return nullptr;
        layer->m_onItemDragOut = [this](engine::Node*, KXTouchEvent* event) {
            m_calls.push_back("out");
            EXPECT_NE(event, nullptr);
        };
        layer->m_onItemDragMoving = [this](engine::Node*, KXTouchEvent*) { m_calls.push_back("moving"); };
        layer->m_onItemTouchEnded = [this](engine::Node*, KXTouchEvent*) { m_calls.push_back("ended"); };
        layer->m_onItemClick = [this](engine::Node*, KXTouchEvent*) { m_calls.push_back("click"); };
        return layer;
    }
    // A finger from the icon's centre by (dx, dy) in steps of at most 3 points, then lifted.
    void drag(engine::Node* target, float dx, float dy, bool lift = true) {
        const engine::Vec2 from = worldOf(target);
        began(1, from.x, from.y);
        step();
        // The longer side sets the number of moves: (-11, 10) gives 11 / 3, rounded up to 4 moves
        // of -2.75 and 2.5. A drag of no length still sends one move.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / 3)));
        for (int i = 1; i <= steps; ++i) {
            moved(1, from.x + dx * i / steps, from.y + dy * i / steps);
            step();
        }
        if (lift) {
            ended(1, from.x + dx, from.y + dy);
            step();
        }
    }
    std::vector<std::string> m_calls;
};

// On a right-side bar a drag counts as out toward the scene when it moves more than 10 to the left,
// drifts less than 50 vertically and is more than 0.4 times as wide as high; else the list has it.
TEST_F(ScrollBaseLayerDragTest, ADragLeftTowardTheSceneTakesTheItemOutAndOtherDragsScroll) {
    // (-11, 10) is out, since 11 is more than 10, 10 is less than 50 and 11 / 10 is more than 0.4.
    // (-15, 40) stays with the list, because 15 / 40 is only 0.375. (-9, 0) is too short, (11, 10)
    // goes the wrong way and (-11, 50) drifts too far.
    const struct {
        float dx;
        float dy;
        bool out;
    } cases[] = {
        {-11, 10, true}, {-11, 0, true},  {-40, 40, true},  {11, 10, false},
        {-9, 0, false},  {-11, 50, false}, {-15, 40, false}, {0, -30, false},
    };
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        m_calls.clear();
        KXSprite* two = icon(layer, 2);
        drag(two, c.dx, c.dy);
        engine::Node* node = ScrollBaseLayer::dragNodeOf(two);
        EXPECT_EQ(node != nullptr, c.out);
        EXPECT_EQ(!m_calls.empty() && m_calls.front() == "out", c.out);
        EXPECT_EQ(layer->getItemList()->isScrollPaused(), c.out);
        // Called for the cases without a drag too, where it must do no harm. The wait lets a list
        // that was scrolled come to rest before the next case looks up the icon's place.
        layer->resumeScroll(two);
        stepSeconds(1.5f);
        EXPECT_EQ(ScrollBaseLayer::dragNodeOf(two), nullptr);
        EXPECT_FALSE(layer->getItemList()->isScrollPaused());
    }
}

TEST_F(ScrollBaseLayerDragTest, ThePictureGrowsAtTheFingerFollowsItAndKeepsTheItemBusy) {
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    KXSprite* two = icon(layer, 2);
    const engine::Vec2 from = worldOf(two);
    // The finger moves in four steps of 3, reaching -3, -6, -9 and -12. Only the last passes the
    // limit of 10, so "out" has just been heard and no "moving" yet.
    drag(two, -12, 0, false);
    engine::Node* node = ScrollBaseLayer::dragNodeOf(two);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getLocalZOrder(), 100);
    EXPECT_EQ(dynamic_cast<KXSprite*>(node)->getSpriteFileName(), itemRow("dorra_hat_2")->iconPath);
    EXPECT_EQ(m_calls, std::vector<std::string>{"out"});
    // Selected, never deselected, before the scene hears of it.
    EXPECT_EQ(layer->getSelections("dorra_hat"), std::vector<std::string>{"dorra_hat_002"});
    // The node's position is in the layer's space, while the finger is given in world space. The
    // picture sits 30 to the left of the finger and 30 above it, and keeps that offset as it
    // follows.
    const engine::Vec2 placed = layer->convertToWorldSpace(node->getPosition());
    EXPECT_NEAR(placed.x, from.x - 12 - 30, 0.5f);
    EXPECT_NEAR(placed.y, from.y + 30, 0.5f);
    // Must be read before the clock goes on, because 0.2 seconds later the picture has grown to
    // the scale of its row.
    EXPECT_LT(node->getScale(), 0.5f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(node->getScale(), itemRow("dorra_hat_2")->scale);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NE(soundRecord("Common:005"), nullptr);

    moved(1, from.x - 112, from.y - 50);
    step();
    const engine::Vec2 followed = layer->convertToWorldSpace(node->getPosition());
    EXPECT_NEAR(followed.x, from.x - 112 - 30, 0.5f);
    EXPECT_NEAR(followed.y, from.y - 50 + 30, 0.5f);
    ended(1, from.x - 112, from.y - 50);
    step();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"out", "moving", "ended"}));

    // While the node hangs on the icon no item takes a touch; the scene's resume frees them.
    m_calls.clear();
    const engine::Vec2 four = worldOf(icon(layer, 4));
    tap(1, four.x, four.y);
    step();
    EXPECT_TRUE(m_calls.empty());
    // resumeScroll detaches the node from the layer, and this reference keeps it alive for the
    // parent check that follows.
    engine::RefPtr<engine::Node> kept(node); // a scene keeps the node before it resumes
    layer->resumeScroll(two);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(ScrollBaseLayer::dragNodeOf(two), nullptr);
    stepSeconds(0.4f);
    tap(1, four.x, four.y);
    step();
    EXPECT_EQ(m_calls, std::vector<std::string>{"click"});
}

TEST_F(ScrollBaseLayerDragTest, APricedItemDraggedOutOpensItsDialogAndEndsTheTouch) {
    // The item costs 3 hearts, so 5 is enough and opens the spend dialog, while 2 opens the other
    // one. In both cases the touch is over for the scene: even lifting the finger reports no
    // "ended".
    for (int balance : {5, 2}) {
        SCOPED_TRACE(balance);
        save()->setGameHeartCnt(balance, false);
        ScrollLayer* layer = hats();
        ASSERT_NE(layer, nullptr);
        m_calls.clear();
        KXSprite* three = icon(layer, 3);
        drag(three, -30, 0);
        EXPECT_EQ(ScrollBaseLayer::dragNodeOf(three), nullptr);
        EXPECT_EQ(openDialogFile(), balance >= 3 ? "game/json/usestar.json" : "game/json/nostar.json");
        EXPECT_TRUE(m_calls.empty());
        // openDialog returns the first dialog it finds in the scene, so one left open here would
        // be taken for the next round's.
        closeDialogs();
        layer->removeFromParent();
    }
}

// With no picture for the drag node nothing is dragged: the list goes on, nothing is selected or used up.
TEST_F(ScrollBaseLayerDragTest, WithoutADragNodeNoDragStarts) {
    itemRow("dorra_hat_2")->iconPath = "game/missing/none_such.png";
    for (bool usedUp : {false, true}) {
        SCOPED_TRACE(usedUp);
        // Using up an item depends on a drag node having been made. With the flag set but no
        // picture, the cell must stay visible and still be there after a reload.
        categoryRow("dorra_hat")->removeOnDragOut = usedUp;
        ScrollLayer* layer = hats();
        ASSERT_NE(layer, nullptr);
        m_calls.clear();
        KXSprite* two = icon(layer, 2);
        drag(two, -30, 0);
        EXPECT_EQ(ScrollBaseLayer::dragNodeOf(two), nullptr);
        EXPECT_TRUE(m_calls.empty());
        EXPECT_TRUE(layer->getSelections("dorra_hat").empty());
        stepSeconds(0.2f);
        EXPECT_FALSE(layer->getItemList()->isScrollPaused());
        EXPECT_TRUE(layer->getCellSprite(2)->isVisible());
        layer->loadItemsWithCategory("dorra_hat");
        EXPECT_NE(layer->getCellSprite(2), nullptr);
        layer->removeFromParent();
    }
}

TEST_F(ScrollBaseLayerDragTest, AnItemOfAUsedUpCategoryFadesOutAndIsGoneAfterAReload) {
    categoryRow("dorra_hat")->removeOnDragOut = true;
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    KXSprite* two = icon(layer, 2);
    drag(two, -30, 0);
    ASSERT_NE(ScrollBaseLayer::dragNodeOf(two), nullptr);
    // Unlike an ordinary category, one that is used up on dragging out does not record the dragged
    // item as selected.
    EXPECT_TRUE(layer->getSelections("dorra_hat").empty());
    stepSeconds(0.2f);
    EXPECT_FALSE(layer->getCellSprite(2)->isVisible());
    layer->resumeScroll(two);
    // Until the reload the cell is merely hidden. Afterwards the list has 10 of its 11 items, and
    // the lookup of 2 gives null because it goes by the item's own index: by position it would
    // find item 3 there.
    layer->loadItemsWithCategory("dorra_hat");
    EXPECT_EQ(layer->getCellSprite(2), nullptr);
    EXPECT_EQ(layer->getItemList()->getItemCount(), 10);
}

TEST_F(ScrollBaseLayerDragTest, OfTwoQuickTapsOnlyTheFirstCounts) {
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    const engine::Vec2 two = worldOf(icon(layer, 2));
    const engine::Vec2 four = worldOf(icon(layer, 4));
    tap(1, two.x, two.y);
    // Six frames are too short a gap for the second tap to count, while the 0.3 seconds further
    // down are enough.
    step(6);
    tap(1, four.x, four.y);
    step();
    EXPECT_EQ(m_calls, std::vector<std::string>{"click"});
    EXPECT_EQ(layer->getSelections("dorra_hat"), std::vector<std::string>{"dorra_hat_002"});
    stepSeconds(0.3f);
    tap(1, four.x, four.y);
    step();
    EXPECT_EQ(layer->getSelections("dorra_hat"), std::vector<std::string>{"dorra_hat_004"});
}

TEST_F(ScrollBaseLayerDragTest, EachKindMakesItsOwnDragNode) {
    ScrollItemsConfig* skeletonRow = itemRow("dorra_hat_1");
    // The row is turned into a skeleton item before the picker exists. Item 2 keeps its picture,
    // so one list gives both kinds of drag node.
    skeletonRow->kind = 1;
    skeletonRow->iconPath = "game/skeleton/common/air/air";
    skeletonRow->animation = "aniIdle";
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    // Asks for the node directly, without a touch, so the kind of node is tested apart from the
    // drag rules.
    engine::Node* picture = layer->createDragoutNode(icon(layer, 2));
    EXPECT_NE(dynamic_cast<KXSprite*>(picture), nullptr);
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(layer->createDragoutNode(icon(layer, 1)));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FLOAT_EQ(skeleton->getSavedScaleX(), skeletonRow->scale);

    ScrollLayer* stage = picker("p006_npc");
    ASSERT_NE(stage, nullptr);
    auto* character = dynamic_cast<Model*>(stage->createDragoutNode(icon(stage, 1)));
    ASSERT_NE(character, nullptr);
    // The character's stored scale is a fixed 0.4 here, whereas the skeleton above takes its scale
    // from the row.
    EXPECT_FLOAT_EQ(character->getSavedScaleX(), 0.4f);
    EXPECT_EQ(character->getPosition(), stage->convertToNodeSpace(worldOf(icon(stage, 1))));
}

TEST_F(ScrollBaseLayerDragTest, TheDragTipShowsOncePerKey) {
    ScrollLayer* layer = hats();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(ScrollBaseLayer::isDragTip("tip"));
    layer->startDragTip("tip", engine::Vec2(600, 400), 0.2f);
    // Waits past the 0.2 given to startDragTip. Only then does the key count as shown.
    stepSeconds(0.3f);
    EXPECT_FALSE(ScrollBaseLayer::isDragTip("tip"));
    // A null key is not remembered as shown, so it stays available however often the tip has run.
    EXPECT_TRUE(ScrollBaseLayer::isDragTip(nullptr));
    // Clears what the first tip may have left running. A tagged action found after the next call
    // could then only come from that call, and for the used key there must be none.
    layer->stopDragTip();
    layer->startDragTip("tip", engine::Vec2(600, 400), 1);
    EXPECT_EQ(layer->getActionByTag(ScrollBaseLayer::DRAG_TIP_TAG), nullptr);
    layer->startDragTip(nullptr, engine::Vec2(600, 400), 1);
    EXPECT_NE(layer->getActionByTag(ScrollBaseLayer::DRAG_TIP_TAG), nullptr);
}

} // namespace
} // namespace widgets_picker_test

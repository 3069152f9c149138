/*
 * Tests a vertical list that lays cells out downwards from the top of its window and keeps order,
 * tags and positions in step when cells come and go. Each change goes through insertItem or
 * removeItem; a new cell is placed at once, the others glide, and a callback reports when the
 * layout has settled. The fixture reads order and heights from the list's items and stores the
 * time of the callback, so the tests can check both the path of the glide and its length.
 */
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "game/widgets/DiyItem.h"
#include "game/widgets/VScrollLayer.h"

#include "engine/base/RefPtr.h"
#include "tests/support/TestKXNode.h"

#include <gtest/gtest.h>

#include <map>

namespace widgets_dialogs_test {
namespace {

using testing_support::TestKXNode;

// A list whose window's top edge is at y = 500, with a gap of 10, holding cells of heights 100, 80 and 120
// (named A, B, C) at x = 40.
class VScrollLayerTest : public DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        if (HasFatalFailure()) return;
        makeList();
    }

    void makeList() {
        m_list = VScrollLayer::create();
        m_scene->addChild(m_list);
        KXScrollLayer::ItemList cells;
        for (auto [name, height] : {std::pair{"A", 100.0f}, {"B", 80.0f}, {"C", 120.0f}}) cells.pushBack(cell(name, height));
        // The window spans y = 200 to 500, and the 10 near the end is the gap between cells.
        m_list->initWithItems(cells, engine::Rect(0, 200, 300, 300), nullptr, false, 255, engine::Color3B::WHITE, false,
                              false, false, 10, 0);
        m_list->refreshCoordinate(false, -1);
        step();
    }

    KXScrollItem* cell(const std::string& name, float height) {
        TestKXNode* node = TestKXNode::create(engine::Size(200, height));
        node->setName(name);
        node->setPositionX(40);
        // The item is given its size separately from the node; both use the same height here.
        return KXScrollItem::create(node, 200, height);
    }
    // This is the order of the list's items, not of the positions on screen; the heights are read
    // separately.
    std::string order() const {
        std::string names;
        for (KXScrollItem* item : m_list->getItems()) names += item->getContentNode()->getName();
        return names;
    }
    std::vector<float> ys() const {
        std::vector<float> out;
        for (KXScrollItem* item : m_list->getItems()) out.push_back(item->getContentNode()->getPositionY());
        return out;
    }
    KXScrollItem* item(int i) const { return m_list->getItem(i); }
    engine::Node* node(int i) const { return item(i)->getContentNode(); }
    // The time of the call is stored along with the list that made it.
    VScrollLayer::ListCallback recorder() {
        return [this](VScrollLayer* list) {
            m_doneAt = seconds();
            m_doneList = list;
        };
    }

    VScrollLayer* m_list = nullptr;
    // The value -1 means that the callback has not come.
    double m_doneAt = -1;
    VScrollLayer* m_doneList = nullptr;
};

TEST_F(VScrollLayerTest, CellsLieDownwardsFromTheTopWithTheirIndexAndPlace) {
    // A cell's y is its top edge, and the next one starts a height and a gap lower: 500 - 100 - 10
    // = 390, then 390 - 80 - 10 = 300.
    EXPECT_EQ(ys(), (std::vector<float>{500, 390, 300}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(node(i)->getTag(), i);
        // The saved position has to match the layout as well as the tag, since a cell carries both
        // its index and its place.
        EXPECT_EQ(item(i)->getContentBase()->getSavedPosition(), engine::Vec2(40, node(i)->getPositionY()));
        EXPECT_EQ(node(i)->getPositionX(), 40);
    }
}

// Where an inserted cell lands, for indexes in and out of range and for a cell already in the list; the
// new cell is in place at once while the cells below glide, and the callback follows 0.3 s later.
TEST_F(VScrollLayerTest, InsertClampsTheIndexAndNeverDuplicates) {
    struct Case {
        int index;
        bool existing;
        const char* order;
        std::vector<float> ys;
    };
    // With D 50 high at the front, A moves to 500 - 50 - 10 = 440. Index -5 counts as 0 and 99 as
    // the end, where D lands at 300 - 120 - 10 = 170. B, already in the list, keeps its place
    // although index 0 is asked for.
    const Case cases[] = {
        {-5, false, "DABC", {500, 440, 330, 240}},
        {1, false, "ADBC", {500, 390, 330, 240}},
        {99, false, "ABCD", {500, 390, 300, 170}},
        {0, true, "ABC", {500, 390, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        runFreshScene();
        makeList();
        // Old heights are kept by name, because the indexes shift with the insertion.
        std::map<std::string, float> before;
        for (KXScrollItem* old : m_list->getItems()) before[old->getContentNode()->getName()] = old->getContentNode()->getPositionY();
        engine::RefPtr<KXScrollItem> added(c.existing ? item(1) : cell("D", 50));
        // A new cell's content comes from elsewhere in the scene and keeps its place on screen.
        engine::Node* elsewhere = engine::Node::create();
        // The offset of 25 puts the new cell at 40 + 25 = 65 in the world, and it must still be
        // there after it has moved into the list.
        elsewhere->setPosition(25, 10);
        m_scene->addChild(elsewhere);
        if (!c.existing) elsewhere->addChild(added->getContentNode());
        const float worldX = added->getContentNode()->convertToWorldSpace(engine::Vec2::ZERO).x;

        const double start = seconds();
        m_list->insertItem(c.index, added.get(), recorder());
        EXPECT_EQ(order(), c.order);
        const int at = static_cast<int>(m_list->getItems().indexOf(added.get()));
        EXPECT_EQ(added->getContentNode()->getParent(), m_list);
        EXPECT_NEAR(added->getContentNode()->convertToWorldSpace(engine::Vec2::ZERO).x, worldX, 1e-3);
        if (!c.existing) {
            EXPECT_EQ(node(at)->getPositionY(), c.ys[at]) << "the new cell is placed at once";
        }
        stepSeconds(0.15f);
        // The glide is checked only when a new cell has one below it. For D at the front, A must
        // then be between 500 and 440, since 0.15 s is half of the 0.3 s glide.
        if (!c.existing && at + 1 < m_list->getItemCount()) {
            const float below = node(at + 1)->getPositionY();
            EXPECT_LT(below, before[node(at + 1)->getName()]) << "the cells below are still gliding";
            EXPECT_GT(below, c.ys[at + 1]);
        }
        stepSeconds(0.3f);
        EXPECT_EQ(ys(), c.ys);
        // Two frames at 60 per second are allowed for the callback to arrive.
        EXPECT_NEAR(m_doneAt - start, 0.3, 2.0 / 60);
        EXPECT_EQ(m_doneList, m_list);
        for (int i = 0; i < m_list->getItemCount(); ++i) {
            EXPECT_EQ(node(i)->getTag(), i);
            EXPECT_TRUE(item(i)->getContentBase()->isEnabled());
            EXPECT_EQ(node(i)->getOpacity(), 255);
        }
    }
}

// A cell removed but kept stays hidden and disabled, also through later layout passes (an insert), and
// the others do not move for it; a removed cell leaves a gap the others close.
TEST_F(VScrollLayerTest, RemovedCellsStayHiddenAndRemovedOnesLeaveNoGap) {
    engine::RefPtr<KXScrollItem> b(item(1));
    // The third argument decides whether the cell leaves the list. With false, B stays in the
    // order and keeps its room, so there is nothing to move and no callback comes.
    m_list->removeItem(b.get(), true, false, recorder());
    stepSeconds(0.2f);
    EXPECT_EQ(order(), "ABC");
    EXPECT_FALSE(b->getContentNode()->isVisible());
    EXPECT_EQ(ys(), (std::vector<float>{500, 390, 300}));
    EXPECT_EQ(m_doneAt, -1) << "nothing to settle";

    m_list->insertItem(0, cell("D", 50), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(order(), "DABC");
    EXPECT_FALSE(b->getContentNode()->isVisible());
    EXPECT_EQ(b->getContentNode()->getOpacity(), 0);
    EXPECT_FALSE(b->getContentBase()->isEnabled());
    EXPECT_TRUE(item(1)->getContentBase()->isEnabled());
    // Inserting it again brings it back.
    m_list->insertItem(2, b.get(), nullptr);
    stepSeconds(0.5f);
    EXPECT_TRUE(b->getContentNode()->isVisible());
    EXPECT_TRUE(b->getContentBase()->isEnabled());

    const double start = seconds();
    m_list->removeItem(item(1), true, true, recorder());
    EXPECT_EQ(order(), "DBC");
    stepSeconds(0.15f);
    // B climbs from 330 to 440. C then follows at 440 - 80 - 10 = 350.
    EXPECT_GT(node(1)->getPositionY(), 330) << "B glides up into A's place";
    EXPECT_LT(node(1)->getPositionY(), 440);
    stepSeconds(0.3f);
    EXPECT_EQ(ys(), (std::vector<float>{500, 440, 350}));
    EXPECT_NEAR(m_doneAt - start, 0.3, 2.0 / 60);
}

TEST_F(VScrollLayerTest, RemovingACellOutsideTheListStillLaysOutAndCallsBack) {
    // B is pushed out of place by hand, so the test can tell whether a layout pass really ran;
    // without it the heights would match anyway.
    node(1)->setPositionY(0);
    engine::RefPtr<KXScrollItem> stranger(cell("X", 40));
    m_scene->addChild(stranger->getContentNode());
    const double start = seconds();
    m_list->removeItem(stranger.get(), false, true, recorder());
    // The heights are right again before any frame has passed, while the callback still takes its
    // usual 0.3 s.
    EXPECT_EQ(ys(), (std::vector<float>{500, 390, 300}));
    stepSeconds(0.4f);
    EXPECT_NEAR(m_doneAt - start, 0.3, 2.0 / 60);
    // The cell is hidden even though it was never in the list.
    EXPECT_FALSE(stranger->getContentNode()->isVisible());
}

TEST_F(VScrollLayerTest, ACellWithValuesKeepsItsOwnCopy) {
    engine::ValueMap values{{"price", engine::Value(12)}};
    DiyItem* diy = DiyItem::create(TestKXNode::create(), 60, 70, values);
    // The source map is changed after creation; the item must still hold 12, so it cannot be
    // reading the caller's map.
    values["price"] = engine::Value(3);
    ASSERT_NE(diy, nullptr);
    EXPECT_EQ(diy->getValues().at("price").asInt(), 12);
    EXPECT_EQ(diy->getHeight(), 70);
}

} // namespace
} // namespace widgets_dialogs_test

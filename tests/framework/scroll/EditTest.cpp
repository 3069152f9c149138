/*
 * Checks inserting and removing cells in a horizontal list. Tags and the item count change at
 * once, the cells slide over the given time, and the callback follows at the end. Time is
 * therefore stepped to just before and just after the expected moment. m_old keeps the first four
 * cells by their original index, so a test can still name a cell whose tag has changed.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <vector>

namespace scroll_test {
namespace {

// Four cells 100 wide with a gap of 10: near edges at 0, 110, 220, 330.
class EditTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        freshList();
    }
    // An earlier list is not removed here, so a looping test does that itself. m_old holds bare
    // pointers and is refilled, since those of an earlier list may be dead.
    void freshList() {
        ListSetup setup;
        setup.count = 4;
        setup.gap = 10;
        m_list = addHList(setup);
        m_old.clear();
        for (int i = 0; i < 4; ++i) m_old.push_back(cellAt(m_list, i));
    }
    // A new cell 100 × 100 centred on its position, as pictures are.
    static KXScrollItem* newItem(TestKXNode** cell = nullptr) {
        TestKXNode* content = TestKXNode::create({100, 100});
        content->setAnchorPoint({0.5f, 0.5f});
        if (cell) *cell = content;
        return KXScrollItem::create(content, 100, 100);
    }
    // Uses bounding boxes because an inserted node is centred on its position: one at 160 has its
    // near edge at 110.
    std::vector<float> nearEdges() const {
        std::vector<float> out;
        for (int i = 0; i < m_list->getItemCount(); ++i) out.push_back(cellAt(m_list, i)->getBoundingBox().getMinX());
        return out;
    }
    KXScrollLayer::ScrollCallback counter(int* count) {
        return [count](KXScrollLayer*) { ++*count; };
    }

    KXHScrollLayer* m_list = nullptr;
    std::vector<TestKXNode*> m_old;
};

TEST_F(EditTest, InsertMakesRoomWithTheGapAndRemoveGivesItBack) {
    TestKXNode* added = nullptr;
    int inserted = 0, removed = 0;
    const engine::Vec2 placed = m_list->insertItem(1, newItem(&added), 0.2f, counter(&inserted), 0.1f);
    // Cell 1 begins at 110, and half the new width is added for the centre: 110 + 50 = 160.
    EXPECT_EQ(placed, engine::Vec2(160, 0));
    // New tags at once; the new node joins once the others have made room.
    EXPECT_EQ(m_list->getItemCount(), 5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(m_old[static_cast<std::size_t>(i)]->getTag(), i + 1);
    EXPECT_EQ(added->getTag(), 1);
    // The times 0.2 and 0.1 add up to 0.3 s, so the node has not joined at 0.25 s and has at 0.35
    // s.
    stepSeconds(0.25f);
    EXPECT_EQ(added->getParent(), nullptr);
    EXPECT_EQ(inserted, 0);
    stepSeconds(0.1f);
    EXPECT_EQ(added->getParent(), m_list);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(nearEdges(), (std::vector<float>{0, 110, 220, 330, 440}));
    EXPECT_EQ(m_old[3]->getSavedPosition(), engine::Vec2(440, 0));
    // The width counts a gap after the last cell too: 5 * 110 = 550, and 440 once the cell is
    // gone.
    EXPECT_FLOAT_EQ(m_list->getContentWidth(), 550);

    // With its node: the node goes with the cell.
    bool gone = false;
    added->destroyed = &gone;
    m_list->removeItem(added, 0.2f, true, counter(&removed));
    // The node is destroyed within removeItem itself, before the remaining cells have slid.
    EXPECT_TRUE(gone);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(m_old[static_cast<std::size_t>(i)]->getTag(), i);
    stepSeconds(0.25f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(nearEdges(), (std::vector<float>{0, 110, 220, 330}));
    EXPECT_FLOAT_EQ(m_list->getContentWidth(), 440);
}

TEST_F(EditTest, InsertIndexesAreClampedToTheList) {
    struct Case {
        int index;
        int placedAt;
        float x;
    };
    // Index -5 becomes 0 and 100 becomes 4, behind the last cell, where the centre is 4 * 110 + 50
    // = 490.
    for (const Case& c : {Case{-5, 0, 50}, Case{100, 4, 490}}) {
        SCOPED_TRACE(c.index);
        freshList();
        TestKXNode* added = nullptr;
        KXScrollItem* item = newItem(&added);
        const engine::Vec2 placed = m_list->insertItem(c.index, item, 0, nullptr, 0);
        EXPECT_EQ(m_list->getItem(c.placedAt), item);
        EXPECT_EQ(added->getTag(), c.placedAt);
        EXPECT_FLOAT_EQ(placed.x, c.x);
        step(2);
        EXPECT_EQ(added->getParent(), m_list);
        EXPECT_EQ(added->getPosition(), placed);
        m_list->removeFromParent();
    }
}

TEST_F(EditTest, RemovingRenumbersAtOnceAndCallsBackAfterTheSlide) {
    int done = 0;
    m_list->removeItem(1, 0.3f, false, counter(&done));
    EXPECT_EQ(m_old[2]->getTag(), 1);
    EXPECT_EQ(m_old[3]->getTag(), 2);
    EXPECT_EQ(m_list->getItemCount(), 3);
    // The node stays unless asked to go.
    EXPECT_EQ(m_old[1]->getParent(), m_list);
    stepSeconds(0.2f);
    EXPECT_EQ(done, 0);
    stepSeconds(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(nearEdges(), (std::vector<float>{0, 110, 220}));

    // The last cell: nothing slides, done still follows.
    m_list->removeItem(2, 0.2f, true, counter(&done));
    EXPECT_EQ(nearEdges(), (std::vector<float>{0, 110}));
    stepSeconds(0.25f);
    EXPECT_EQ(done, 2);

    // Bad indexes and strangers do nothing at all.
    m_list->removeItem(7, 0.1f, true, counter(&done));
    m_list->removeItem(-1, 0.1f, true, counter(&done));
    TestKXNode* stranger = TestKXNode::create({10, 10});
    // Tag 0 is a valid index in the list, so a removal that went by the tag alone would wrongly
    // take the first cell.
    stranger->setTag(0);
    m_list->removeItem(static_cast<engine::Node*>(stranger), 0.1f, true, counter(&done));
    stepSeconds(0.2f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(m_list->getItemCount(), 2);
}

TEST_F(EditTest, AnInsertStillWaitingGoesWithTheList) {
    bool destroyed = false;
    TestKXNode* added = nullptr;
    int done = 0;
    m_list->insertItem(0, newItem(&added), 0.5f, counter(&done), 1.0f);
    added->destroyed = &destroyed;
    m_list->removeFromParent();
    m_list = nullptr;
    // The insert would be finished after 0.5 + 1.0 = 1.5 s, so 2 s would expose one that still
    // runs.
    stepSeconds(2.0f);
    // Until it joins the list the node has no parent to release it, so the waiting insert must let
    // go of it when the list is removed.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(done, 0);
}

} // namespace
} // namespace scroll_test

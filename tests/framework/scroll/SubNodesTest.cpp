/*
 * Checks lists that build their cells from child nodes already placed in them, as well as the two
 * kinds of background. Children go in first and initWithSubNodes runs afterwards, since it sorts
 * the children present, tags them and derives cell sizes from the spaces between them. Framework
 * nodes become cells, while plain nodes do not. The background tests then add the list to the
 * running scene and step frames, or swap the background of an ordinary list.
 */
#include "tests/framework/scroll/ScrollFixture.h"

#include <vector>

namespace scroll_test {
namespace {

class SubNodesTest : public ScrollFixture {
protected:
    // Leaves the list outside the scene with just a content size, which initWithSubNodes takes as
    // its window. Children can then be placed before the layout and before the list enters.
    template <class List>
    List* layerOf(float width, float height) {
        List* list = List::create();
        list->setContentSize({width, height});
        return list;
    }
    static TestKXNode* addCell(engine::Node* parent, float x, float y, float w, float h) {
        TestKXNode* cell = TestKXNode::create({w, h});
        cell->setPosition(x, y);
        parent->addChild(cell);
        return cell;
    }
    static engine::Node* addPlain(engine::Node* parent, float x, float y, float w, float h) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({w, h});
        node->setPosition(x, y);
        parent->addChild(node);
        return node;
    }
};

// A cell ends halfway between its child's far edge and the next child's near edge: (50 + 100) / 2
// = 75, then (150 + 300) / 2 = 225, giving widths 75, 150 and, up to the last edge at 350, 125.
// With the plain node at 200 the middle cell ends at (150 + 200) / 2 = 175 and is 100 wide, while
// the last keeps its 125.
TEST_F(SubNodesTest, RowCellsReachHalfwayToTheirNeighbours) {
    struct Case {
        bool plainBetween;
        std::vector<float> widths;
    };
    // Left edges 0, 100, 300, each 50 wide; a plain node at 200 takes no cell but ends the one before it.
    for (const Case& c : {Case{false, {75, 150, 125}}, Case{true, {75, 100, 125}}}) {
        SCOPED_TRACE(c.plainBetween);
        KXHScrollLayer* list = layerOf<KXHScrollLayer>(400, 100);
        // Added out of order on purpose: the tags below must follow the x position, not the order
        // of insertion.
        TestKXNode* right = addCell(list, 300, 0, 50, 100);
        TestKXNode* left = addCell(list, 0, 0, 50, 100);
        engine::Node* plain = c.plainBetween ? addPlain(list, 200, 0, 50, 100) : nullptr;
        TestKXNode* middle = addCell(list, 100, 0, 50, 100);
        list->initWithSubNodes(false);
        ASSERT_EQ(list->getItemCount(), 3);
        EXPECT_EQ(left->getTag(), 0);
        EXPECT_EQ(middle->getTag(), 1);
        EXPECT_EQ(right->getTag(), 2);
        if (plain) {
            EXPECT_EQ(plain->getTag(), engine::Node::INVALID_TAG);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(list->getItem(i)->getWidth(), c.widths[static_cast<std::size_t>(i)]) << i;
            EXPECT_FLOAT_EQ(list->getItem(i)->getHeight(), 100) << i;
        }
        EXPECT_EQ(list->getScrollRect(), engine::Rect(0, 0, 400, 100));
        // The right edge of the last child, not the sum of the cell widths, which is just 300 when
        // the plain node is present.
        EXPECT_FLOAT_EQ(list->getContentWidth(), 350);
        EXPECT_FLOAT_EQ(list->getPageCount(), 1);
        EXPECT_FALSE(left->isTouchSwallowsTouches());
    }
}

TEST_F(SubNodesTest, ColumnCellsStartWithTheTopChild) {
    KXVScrollLayer* list = layerOf<KXVScrollLayer>(100, 400);
    TestKXNode* bottom = addCell(list, 0, 0, 100, 50);
    TestKXNode* top = addCell(list, 0, 300, 100, 50);
    TestKXNode* middle = addCell(list, 0, 150, 100, 50);
    list->initWithSubNodes(false);
    ASSERT_EQ(list->getItemCount(), 3);
    EXPECT_EQ(top->getTag(), 0);
    EXPECT_EQ(middle->getTag(), 1);
    EXPECT_EQ(bottom->getTag(), 2);
    // Tops 400, 250, 100; bottoms 250, 100, 0.
    const float heights[] = {150, 150, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(list->getItem(i)->getHeight(), heights[i]) << i;
        EXPECT_FLOAT_EQ(list->getItem(i)->getWidth(), 100) << i;
    }
    EXPECT_FLOAT_EQ(list->getContentHeight(), 400);
    EXPECT_FLOAT_EQ(list->getPageCount(), 1);
}

// Plain children alone make an empty list on either axis: no items, length 0 and no page.
TEST_F(SubNodesTest, WithoutFrameworkChildrenThereIsNoContentAndNoPage) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        KXScrollLayer* list = vertical ? static_cast<KXScrollLayer*>(layerOf<KXVScrollLayer>(100, 400))
                                       : layerOf<KXHScrollLayer>(400, 100);
        addPlain(list, 0, 0, 50, 50);
        // Away from the origin, so that a jump to page 0 on entering the scene would show up in
        // the position check below.
        list->setPosition(10, 20);
        list->initWithSubNodes(true);
        EXPECT_EQ(list->getItemCount(), 0);
        EXPECT_FLOAT_EQ(vertical ? list->getContentHeight() : list->getContentWidth(), 0);
        EXPECT_FLOAT_EQ(list->getPageCount(), 0);
        m_scene->addChild(list);
        step(2);
        EXPECT_EQ(list->getPosition(), engine::Vec2(10, 20));
        EXPECT_EQ(list->getCurrentPageFirstItem(), nullptr);
    }
}

TEST_F(SubNodesTest, LockedBackgroundPiecesStayAtTheWindowCentre) {
    KXHScrollLayer* list = layerOf<KXHScrollLayer>(400, 100);
    // Six cells make the content 600 wide in a window of 400, so the position -150 used below is
    // within the scroll range.
    for (float x : {0.0f, 100.0f, 200.0f, 300.0f, 400.0f, 500.0f}) addCell(list, x, 0, 100, 100);
    engine::Node* piece = engine::Node::create();
    engine::Node* other = engine::Node::create();
    list->getProtectedNode()->addChild(piece, 0, KXScrollLayer::LAYOUT_BACKGROUND_TAG);
    list->getProtectedNode()->addChild(other, 0, 7);
    list->initWithSubNodes(false);
    list->lockLayerJsonBackground();
    m_scene->addChild(list);
    step(1);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(200, 50));

    list->setPositionX(-150);
    step(1);
    // The piece has to move against the list: 350 inside the list minus the 150 it has scrolled is
    // 200, the window centre. The node with tag 7 is not a background piece and keeps its place.
    EXPECT_EQ(piece->getPosition(), engine::Vec2(350, 50));
    EXPECT_EQ(list->convertToWorldSpace(piece->getPosition()), engine::Vec2(200, 50));
    EXPECT_EQ(other->getPosition(), engine::Vec2::ZERO);
}

// A new background detaches the previous one from the list, and a null one detaches it without
// putting anything in its place.
TEST_F(SubNodesTest, TheBackgroundSitsBehindAndIsReplaced) {
    KXHScrollLayer* list = addHList();
    TestKXNode* first = TestKXNode::create({10, 10});
    TestKXNode* second = TestKXNode::create({10, 10});
    list->setBackground(first, 5, 6);
    EXPECT_EQ(first->getParent(), list);
    EXPECT_EQ(first->getLocalZOrder(), -1000);
    EXPECT_EQ(first->getPosition(), engine::Vec2(5, 6));
    list->setBackground(second, 0, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(list->getBackground(), second);
    list->setBackground(nullptr, 0, 0);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(list->getBackground(), nullptr);
}

} // namespace
} // namespace scroll_test

/*
 * Checks a node tree's drawing order, its transforms and space conversions, cascading opacity and
 * colour, and child lookup. Trees are built by hand and not attached to a scene, so conversions
 * have only the chain of parents to work from. Where drawing matters, a test calls visit() on the
 * top node itself, and repeated visits expose transforms left stale between frames. The
 * parameterised suites carry expected points worked out by hand, with rotation taken as clockwise.
 */
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class NodeTest : public testing_support::EngineFixture {};

// Records the drawing order of a tree.
struct DrawOrderNode : Node {
    static DrawOrderNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new DrawOrderNode();
        // The log is borrowed: the vector belongs to the test and must outlive any visit of this
        // node.
        n->m_log = log;
        n->setName(name);
        n->autorelease();
        return n;
    }
    // Leaves the renderer alone, which is why the test can visit the tree with a null one.
    void draw(Renderer*, const Mat4&, std::uint32_t) override { m_log->push_back(getName()); }
    std::vector<std::string>* m_log = nullptr;
};

// Children with a negative z-order draw before their parent, the others after it. Here b (-1)
// comes first, then root, then d (0), and the two 1s follow in the order they were added: a, c.
TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
    std::vector<std::string> order;
    auto* root = DrawOrderNode::create(&order, "root");
    root->addChild(DrawOrderNode::create(&order, "a"), 1);
    root->addChild(DrawOrderNode::create(&order, "b"), -1);
    root->addChild(DrawOrderNode::create(&order, "c"), 1);
    root->addChild(DrawOrderNode::create(&order, "d"), 0);
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "root", "d", "a", "c"}));

    // A new z-order is a new arrival: "a" moves behind "c" among the 1s.
    order.clear();
    // The value is already 1, yet setting it again still counts as an arrival and moves the node
    // behind its equals.
    root->getChildByName("a")->setLocalZOrder(1);
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "root", "d", "c", "a"}));
}

struct TransformCase {
    const char* name;
    Vec2 anchor;
    // When true, the position places the corner of the content instead of the anchor. The anchor
    // stays the pivot for scale and rotation: with pivot (20, 10), scale 2 and position (10, 10),
    // the corner goes to (-20, -10) * 2 + (20, 10) + (10, 10) = (-10, 0).
    bool ignoreAnchor;
    // Rotation and skew are in degrees. A skew of 45 shifts x by y * tan 45, so (0, 10) becomes
    // (10, 10) before the position is added.
    float scaleX, scaleY, rotation, skewX;
    Vec2 local;    // a point in the child's space
    Vec2 expected; // that point in the parent's space
};

class NodeSpaceTest : public NodeTest, public testing::WithParamInterface<TransformCase> {};

// Takes one point up to the parent and the world and back again, so a forward and an inverse
// transform that disagree are caught. For "rotate about centre", (40, 10) is (20, 0) from the
// pivot; turned clockwise it is (0, -20), and the position (10, 10) makes it (10, -10).
TEST_P(NodeSpaceTest, ConvertsBetweenSpaces) {
    const TransformCase& c = GetParam();
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    auto* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(c.anchor);
    child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    child->setPosition(10, 10);
    child->setScale(c.scaleX, c.scaleY);
    child->setRotation(c.rotation);
    child->setSkewX(c.skewX);
    parent->addChild(child);

    Vec2 inParent = child->getNodeToParentAffineTransform().apply(c.local);
    EXPECT_NEAR(inParent.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(inParent.y, c.expected.y, 1e-3) << c.name;
    Vec2 world = child->convertToWorldSpace(c.local);
    // The parent is neither scaled nor turned, so world space differs from its space by its
    // position alone.
    EXPECT_NEAR(world.x, c.expected.x + 100, 1e-3) << c.name;
    EXPECT_NEAR(world.y, c.expected.y + 50, 1e-3) << c.name;
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    // The AR form measures from the anchor instead of the corner, so it is lower by 40 * anchor.x.
    // That also holds when the anchor is ignored for positioning: local x 0 with a centre anchor
    // gives -20.
    Vec2 ar = child->convertToNodeSpaceAR(world);
    EXPECT_NEAR(ar.x, c.local.x - 40 * c.anchor.x, 1e-3) << c.name;
}

// Child content 40x20 at (10, 10) in a parent at (100, 50). Rotation is clockwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeSpaceTest,
    testing::Values(TransformCase{"plain corner anchor", {0, 0}, false, 1, 1, 0, 0, {5, 5}, {15, 15}},
                    TransformCase{"centre anchor", {0.5f, 0.5f}, false, 1, 1, 0, 0, {20, 10}, {10, 10}},
                    TransformCase{"centre anchor ignored", {0.5f, 0.5f}, true, 1, 1, 0, 0, {0, 0}, {10, 10}},
                    TransformCase{"scale about anchor", {0.5f, 0.5f}, false, 2, 3, 0, 0, {40, 20}, {50, 40}},
                    TransformCase{"rotate 90 clockwise", {0, 0}, false, 1, 1, 90, 0, {10, 0}, {10, 0}},
                    TransformCase{"rotate about centre", {0.5f, 0.5f}, false, 1, 1, 90, 0, {40, 10}, {10, -10}},
                    TransformCase{"skew x 45", {0, 0}, false, 1, 1, 0, 45, {0, 10}, {20, 20}},
                    TransformCase{"ignored anchor with scale", {0.5f, 0.5f}, true, 2, 2, 0, 0, {0, 0}, {-10, 0}}),
    [](const auto& info) {
        // Googletest accepts only letters, digits and underscores in these names, so "skew x 45"
        // becomes "skew_x_45". Case names must stay distinct after the replacement. The cast is
        // needed because isalnum() is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct WorldPositionCase {
    const char* name;
    bool withParents;
    float grandScale;     // the grandparent sits at (100, 50) with its corner as anchor
    float parentRotation; // the parent, 40x20 anchored at its centre, sits at (10, 10) in the grandparent
    // Moves the parent's pivot from (10, 10) to (30, 20) in the grandparent, which is why the last
    // case lies (20, 10) * 2 = (40, 20) further on than the one before it.
    bool parentIgnoresAnchor;
    Vec2 expected;        // the world point of the child's position (5, 0)
};

class WorldPositionTest : public NodeTest, public testing::WithParamInterface<WorldPositionCase> {};

// For "rotated parent", (5, 0) is (-15, -10) from the parent's centre. Turned, it is (-10, 15);
// adding the parent's position gives (0, 25), and the grandparent's scale of 2 and offset of (100,
// 50) give (100, 100).
TEST_P(WorldPositionTest, IsThePositionPointInWorldSpaceAndSetsBack) {
    const WorldPositionCase& c = GetParam();
    auto* grand = Node::create();
    grand->setPosition(100, 50);
    grand->setScale(c.grandScale);
    auto* parent = Node::create();
    parent->setContentSize(Size(40, 20));
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setIgnoreAnchorPointForPosition(c.parentIgnoresAnchor);
    parent->setPosition(10, 10);
    parent->setRotation(c.parentRotation);
    grand->addChild(parent);
    // The child's own anchor, size and scale play no part in where its position point is.
    auto* child = Node::create();
    child->setContentSize(Size(30, 30));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setScale(3);
    child->setPosition(5, 0);
    if (c.withParents) parent->addChild(child);

    const Vec2 world = child->getWorldPosition();
    EXPECT_NEAR(world.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(world.y, c.expected.y, 1e-3) << c.name;
    // The anchor sits there, not the corner of the child's own space.
    EXPECT_NEAR(child->convertToWorldSpace(Vec2(15, 15)).distance(world), 0, 1e-3) << c.name;
    // With size 30 and scale 3 the corner is 45 units from the anchor on each axis, so a result
    // that gave the corner instead would be noticed.
    EXPECT_GT(child->convertToWorldSpace(Vec2::ZERO).distance(world), 1) << c.name;

    child->setWorldPosition(Vec2(300, 200));
    EXPECT_NEAR(child->getWorldPosition().x, 300, 1e-3) << c.name;
    EXPECT_NEAR(child->getWorldPosition().y, 200, 1e-3) << c.name;
    // The stored position is in the parent's space, so the world point has to go back through the
    // parent's transform; without a parent the two spaces are the same.
    EXPECT_EQ(child->getPosition(), c.withParents ? parent->convertToNodeSpace(Vec2(300, 200)) : Vec2(300, 200)) << c.name;
}

// Rotation is clockwise: 90 degrees takes (x, y) to (y, -x) about the parent's centre (20, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPositionTest,
    testing::Values(WorldPositionCase{"no parent", false, 1, 0, false, {5, 0}},
                    WorldPositionCase{"nested", true, 1, 0, false, {95, 50}},
                    WorldPositionCase{"scaled grandparent", true, 2, 0, false, {90, 50}},
                    WorldPositionCase{"rotated parent", true, 2, 90, false, {100, 100}},
                    WorldPositionCase{"rotated parent ignoring its anchor", true, 2, 90, true, {140, 120}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Half of 100x50 is 50x25, centred on (200, 100), so the origin is (175, 87.5). A quarter turn
// about the centre swaps width and height and leaves the middle where it was.
TEST_F(NodeTest, BoundingBoxIsTheTransformedContentInParentSpace) {
    auto* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(200, 100);
    n->setScale(0.5f);
    EXPECT_EQ(n->getBoundingBox(), Rect(175, 87.5f, 50, 25));
    n->setRotation(90);
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.size.width, 25, 1e-3);
    EXPECT_NEAR(r.size.height, 50, 1e-3);
    EXPECT_NEAR(r.getMidX(), 200, 1e-3);
}

TEST_F(NodeTest, AMoveReadThroughASpaceConversionBeforeTheVisitStillReachesTheDrawing) {
    auto* root = Node::create();
    auto* parent = Node::create();
    auto* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    // Brings the transforms up to date first, so the moves below are changes to a tree that has
    // already been drawn.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    parent->setPosition(-1000, -1000);
    child->setPosition(1160, 1120);
    // The conversion works out the new transforms before the visit does.
    EXPECT_EQ(parent->convertToNodeSpace(Vec2(160, 120)), Vec2(1160, 1120));
    root->visit(nullptr, Mat4::IDENTITY, 0);
    // Elements 12 and 13 hold the x and y translation. The child's own move and its parent's must
    // both arrive: 1160 - 1000 = 160 and 1120 - 1000 = 120.
    EXPECT_FLOAT_EQ(parent->getModelViewTransform().m[12], -1000);
    EXPECT_FLOAT_EQ(child->getModelViewTransform().m[12], 160);
    EXPECT_FLOAT_EQ(child->getModelViewTransform().m[13], 120);
}

TEST_F(NodeTest, AMoveAfterOtherChangesKeepsThemInTheTransform) {
    // Each setup is applied to a node that is then placed and moved, and to a fresh node given the
    // final state at once: the two transforms must be the same.
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
    };
    const std::vector<Case> cases = {
        {"turned and scaled", [](Node* n) {
             n->setRotation(30);
             n->setScale(2, 0.5f);
         }},
        {"skewed about its middle", [](Node* n) {
             n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
             n->setSkewX(20);
         }},
        {"anchor ignored", [](Node* n) {
             n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
             n->setIgnoreAnchorPointForPosition(true);
             n->setRotation(45);
         }},
    };
    for (const Case& c : cases) {
        auto* moved = Node::create();
        moved->setContentSize(Size(40, 20));
        moved->setPosition(10, 10);
        c.setup(moved);
        // Visiting between changes makes the next setPosition() the only thing to update, which is
        // where a shortcut for plain moves could lose the rotation, scale or skew.
        moved->visit(nullptr, Mat4::IDENTITY, 0);
        moved->setPosition(100, 50);
        moved->visit(nullptr, Mat4::IDENTITY, 0);
        // A change of the size (and with it the pivot) after the move, then another move.
        moved->setContentSize(Size(60, 30));
        moved->visit(nullptr, Mat4::IDENTITY, 0);
        // With a middle anchor the new size shifted the pivot from (20, 10) to (30, 15); a move
        // that still used the old pivot would differ from the fresh node.
        moved->setPosition(120, 70);
        moved->visit(nullptr, Mat4::IDENTITY, 0);

        auto* fresh = Node::create();
        fresh->setContentSize(Size(60, 30));
        c.setup(fresh);
        fresh->setPosition(120, 70);
        fresh->visit(nullptr, Mat4::IDENTITY, 0);
        EXPECT_EQ(moved->getNodeToParentAffineTransform(), fresh->getNodeToParentAffineTransform()) << c.name;
        EXPECT_EQ(moved->getModelViewTransform(), fresh->getModelViewTransform()) << c.name;
    }
}

TEST_F(NodeTest, LayersIgnoreTheAnchorAndFillTheDesign) {
    auto* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), Size(1663, 768));
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2::ZERO);
}

// Displayed opacity is the product with the parent's: 128 * 128 / 255 is 64 after rounding. The
// child's own value is untouched, so switching the cascade off brings 128 back. Changes reach the
// child at once, without a visit, and colour has a switch of its own.
TEST_F(NodeTest, OpacityAndColourCascadeWhenEnabled) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, ChildrenFoundByTagAndNameFirstMatchWins) {
    auto* root = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    root->addChild(a, 0, "x");
    root->addChild(b, 0, "x");
    b->setTag(7);
    EXPECT_EQ(root->getChildByName("x"), a);
    EXPECT_EQ(root->getChildByTag(7), b);
    // Names need not be unique, and only the first match is removed, so b is then found under the
    // same name. Reading a afterwards relies on autoreleased nodes living until the end of the
    // frame, and no frame is stepped here.
    root->removeChildByName("x");
    EXPECT_EQ(root->getChildByName("x"), b);
    EXPECT_EQ(a->getParent(), nullptr);
}

} // namespace

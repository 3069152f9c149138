/*
 * Checks the conversions between design units and device pixels, the world boxes and anchors of
 * scene nodes, the searches through child nodes, and the angle and point array helpers. The pixel
 * tests set a screen first, because scale and viewport origin decide each result. The node tests
 * build small trees whose parent transforms must show up in the boxes, and compare positions
 * before and after a change.
 */
#include "tests/framework/services/ServicesFixture.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace services_test {
namespace {

using Policy = engine::DesignResolution::Policy_e;

class KXUtilsGeometry : public ServicesFixture {};

TEST_F(KXUtilsGeometry, DesignToDevicePixelsForEachAlignment) {
    const struct {
        float frameW, frameH;
        Policy policy;
        bool yAxis;
        int value;
        // SCREEN adds the viewport origin once, NEAR_EDGE leaves it out and FAR_EDGE adds it
        // twice. For 100 at scale 1.5 and origin -40 that is 150 - 40 = 110, then 150, then 150 -
        // 80 = 70. The sum is truncated as a whole: 3 gives 4.5 - 40 = -35.5, hence -35.
        int screen, nearEdge, farEdge;
    } cases[] = {
        // scale 1.5, viewport origin x -40
        {1120, 600, Policy::NO_BORDER, false, 100, 110, 150, 70},
        {1120, 600, Policy::NO_BORDER, false, 3, -35, 4, -75}, // truncation toward zero
        {1120, 600, Policy::NO_BORDER, false, -10, -55, -15, -95},
        {1120, 600, Policy::NO_BORDER, true, 100, 150, 150, 150},
        // scale 1.5, viewport origin y -40
        {1200, 520, Policy::NO_BORDER, true, 100, 110, 150, 70},
        {1200, 520, Policy::NO_BORDER, false, 100, 150, 150, 150},
        // scales 2 and 1.5, origin 0
        {1600, 600, Policy::EXACT_FIT, false, 10, 20, 20, 20},
        {1600, 600, Policy::EXACT_FIT, true, 10, 15, 15, 15},
        // scale 1, bars of 100 pixels on the left and right
        {1000, 400, Policy::SHOW_ALL, false, 10, 110, 10, 210},
    };
    for (const auto& c : cases) {
        // NO_BORDER takes the larger of the two scales, so 1120 by 600 uses 600 / 400 = 1.5; the
        // view is then 1200 wide and overhangs by 40 on each side. SHOW_ALL takes the smaller one
        // and leaves bars instead.
        setScreen(c.frameW, c.frameH, 800, 400, c.policy);
        auto convert = [&](KXAlignment a) {
            return c.yAxis ? KXUtils::design2RuntimeY(c.value, a) : KXUtils::design2RuntimeX(c.value, a);
        };
        std::string label = std::to_string(c.frameW) + "x" + std::to_string(c.frameH) + (c.yAxis ? " y " : " x ") +
                            std::to_string(c.value);
        EXPECT_EQ(convert(KX_ALIGNMENT_SCREEN), c.screen) << label;
        EXPECT_EQ(convert(KX_ALIGNMENT_NEAR_EDGE), c.nearEdge) << label;
        EXPECT_EQ(convert(KX_ALIGNMENT_FAR_EDGE), c.farEdge) << label;
    }

    setScreen(1600, 600, 800, 400, Policy::EXACT_FIT);
    EXPECT_EQ(KXUtils::design2RuntimeW(7), 14);
    EXPECT_EQ(KXUtils::design2RuntimeH(7), 10); // 10.5 truncated
    // The way back to design units keeps the fraction: 15 / 2 is 7.5.
    EXPECT_FLOAT_EQ(KXUtils::runtime2DesignW(15), 7.5f);
    EXPECT_FLOAT_EQ(KXUtils::runtime2DesignH(15), 10.0f);
}

class KXUtilsNodes : public ServicesFixture {
protected:
    // A null parent makes the node a root. The anchor stays at its default, the lower left corner,
    // so the position is also the corner of an unrotated box.
    engine::Node* makeNode(engine::Node* parent, float w, float h, engine::Vec2 position, int tag = -1,
                           const std::string& name = "") {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(w, h));
        node->setPosition(position);
        node->setTag(tag);
        node->setName(name);
        if (parent) parent->addChild(node);
        return node;
    }
    static void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.origin.x, x, 1e-3f);
        EXPECT_NEAR(r.origin.y, y, 1e-3f);
        EXPECT_NEAR(r.size.width, w, 1e-3f);
        EXPECT_NEAR(r.size.height, h, 1e-3f);
    }
};

TEST_F(KXUtilsNodes, WorldBoxesAndTheirUnion) {
    engine::Node* root = makeNode(nullptr, 0, 0, {100, 50});
    root->setScale(2.0f);
    engine::Node* a = makeNode(root, 10, 20, {5, 5});
    engine::Node* b = makeNode(root, 10, 10, {-10, 0});
    // The parent's scale applies to offset and size alike: 100 + 2 * 5 = 110, 50 + 2 * 5 = 60, and
    // 10 by 20 becomes 20 by 40.
    expectRect(KXUtils::calculateAABBInWorld(a), 110, 60, 20, 40);
    expectRect(KXUtils::calculateAABBInWorld(root), 100, 50, 0, 0); // no parent: its own box

    engine::Rect r(0, 0, 1, 1);
    expectRect(KXUtils::combineAABBInWorld(r, a), 0, 0, 130, 100);
    // The rectangle passed in is only read; the union comes back as the result.
    expectRect(r, 0, 0, 1, 1);
    // The box of b is (80, 50) to (100, 70) and that of a is (110, 60) to (130, 100), so the union
    // also covers the gap between them.
    expectRect(KXUtils::combineAABBInWorld({a, b}), 80, 50, 50, 50);
    expectRect(KXUtils::combineAABBInWorld({a, nullptr, b}), 110, 60, 20, 40); // the list ends at a null
    expectRect(KXUtils::combineAABBInWorld({nullptr, a}), 0, 0, 0, 0);

    root->setRotation(90.0f); // clockwise: (x, y) -> (y, -x) about the root's position
    // Relative to the root, a spans (10, 10) to (30, 50) after scaling. The turn maps that to x 10
    // to 50 and y -30 to -10, so width and height change places.
    expectRect(KXUtils::calculateAABBInWorld(a), 110, 20, 40, 20);
}

TEST_F(KXUtilsNodes, AnchorChangesKeepTheNodeInPlace) {
    engine::Node* root = makeNode(nullptr, 0, 0, {0, 0});
    engine::Node* plain = makeNode(root, 40, 20, {100, 100});
    plain->setScale(2.0f, 3.0f);
    engine::Rect before = KXUtils::calculateAABBInWorld(plain);
    KXUtils::setNodeAnchorPoint(plain, {0.5f, 0.5f});
    expectRect(KXUtils::calculateAABBInWorld(plain), before.origin.x, before.origin.y, before.size.width,
               before.size.height);
    // The position moves by the anchor change times the scaled size: 0.5 * 40 * 2 = 40 and 0.5 *
    // 20 * 3 = 30.
    EXPECT_EQ(plain->getPosition(), engine::Vec2(140, 130));

    engine::Node* turned = makeNode(root, 40, 20, {100, 100});
    turned->setRotation(30.0f);
    turned->setSkewX(10.0f);
    turned->setScale(1.5f);
    // With rotation and skew a bounding box would say little about the node itself, so one of its
    // own corners is followed into world space before and after the change.
    engine::Vec2 corner = turned->convertToWorldSpace({40, 20});
    KXUtils::setNodeAnchorPoint2(turned, {1.0f, 0.25f});
    engine::Vec2 after = turned->convertToWorldSpace({40, 20});
    EXPECT_NEAR(after.x, corner.x, 1e-3f);
    EXPECT_NEAR(after.y, corner.y, 1e-3f);
    EXPECT_EQ(turned->getAnchorPoint(), engine::Vec2(1.0f, 0.25f));

    engine::Node* ignoring = makeNode(root, 40, 20, {10, 10});
    ignoring->setIgnoreAnchorPointForPosition(true);
    KXUtils::setNodeAnchorPoint2(ignoring, {0.5f, 0.5f});
    // This node's position does not refer to its anchor, so moving it to compensate would shift
    // the node.
    EXPECT_EQ(ignoring->getPosition(), engine::Vec2(10, 10));
    EXPECT_EQ(ignoring->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    engine::Rect r(10, 10, 20, 40);
    // Zooming keeps the centre (20, 30): doubling 20 by 40 moves the origin out by 10 and 20.
    KXUtils::zoomRect(r, 2.0f);
    expectRect(r, 0, -10, 40, 80);
}

TEST_F(KXUtilsNodes, SearchesPreferDirectChildren) {
    engine::Node* root = makeNode(nullptr, 0, 0, {});
    engine::Node* first = makeNode(root, 0, 0, {}, 1, "panel");
    engine::Node* deep = makeNode(first, 0, 0, {}, 7, "button_deep");
    engine::Node* direct = makeNode(root, 0, 0, {}, 7, "button_direct");
    engine::Node* deeper = makeNode(deep, 0, 0, {}, 9, "leaf");
    // The node deep also has tag 7 and sits under the earlier child, so a plain depth-first search
    // would return it before direct.
    EXPECT_EQ(KXUtils::findChildByTag(root, 7), direct);
    EXPECT_EQ(KXUtils::findChildByTag(root, 9), deeper);
    EXPECT_EQ(KXUtils::findChildByTag(root, 8), nullptr);
    EXPECT_EQ(KXUtils::findChildByNameStartWith(root, "button"), direct);
    EXPECT_EQ(KXUtils::findChildByNameStartWith(first, "button"), deep);
    EXPECT_EQ(KXUtils::findChildByNameStartWith(root, "le"), deeper);
    EXPECT_EQ(KXUtils::findChildByNameStartWith(root, "x"), nullptr);
}

TEST(KXUtilsAngles, DirectionsAndDistances) {
    const float pi = 3.1415927f;
    const struct {
        engine::Vec2 p1, p2;
        float radian;
    } directions[] = {
        {{0, 1}, {0, 0}, pi / 2},       {{-1, 0}, {0, 0}, pi},     {{0, -1}, {0, 0}, 3 * pi / 2},
        {{1, -1}, {0, 0}, 7 * pi / 4},  {{1, 0}, {0, 0}, 0},       {{-1, 1}, {0, 0}, 3 * pi / 4},
        {{-1, -1}, {0, 0}, 5 * pi / 4}, {{5, 5}, {5, 5}, pi},      {{3, 4}, {2, 3}, pi / 4},
    };
    for (const auto& d : directions) {
        // The angle is that of p1 seen from p2, counted from 0 up to a full turn. Only the
        // difference matters: (3, 4) from (2, 3) is the direction (1, 1), pi / 4. Two equal points
        // have no direction and give pi.
        EXPECT_NEAR(KXUtils::twoPointRadianNormal(&d.p1, &d.p2), d.radian, 1e-5f) << d.p1.x << "," << d.p1.y;
        EXPECT_NEAR(KXUtils::twoPointDegreeNormal(d.p1, d.p2), d.radian * 57.29578f, 1e-3f);
    }
    engine::Vec2 o(0, 0), up(0, 2), left(-2, 0), slope(-1, 1);
    EXPECT_EQ(KXUtils::twoPointRadian(&up, &o), 1.5707964f);
    // This variant works from the slope alone, so opposite directions fall together: left gives 0
    // as right would, and (-1, 1) gives -pi / 4.
    EXPECT_EQ(KXUtils::twoPointRadian(&left, &o), 0.0f);
    EXPECT_NEAR(KXUtils::twoPointRadian(&slope, &o), -pi / 4, 1e-6f);

    const struct {
        float a, b, d;
    } distances[] = {{10, 350, 20}, {350, 10, 20}, {90, 0, 90}, {0, 90, 90}, {0, 180, 180}, {180, 0, 180}, {5, 5, 0}};
    // The distance is taken the short way round and does not depend on the order: 10 and 350 are
    // 20 apart, not 340.
    for (const auto& d : distances) EXPECT_EQ(KXUtils::subDegree(d.a, d.b), d.d) << d.a << " " << d.b;

    EXPECT_FLOAT_EQ(KXUtils::radianToDegree(pi), 180.0f);
    EXPECT_FLOAT_EQ(KXUtils::degreeToRadian(90.0f), pi / 2);
}

TEST(KXUtilsPointArrays, ClonesAreIndependent) {
    auto* points = new std::vector<engine::Vec2*>{new engine::Vec2(1, 2), new engine::Vec2(3, 4)};
    std::vector<engine::Vec2*>* copy = KXUtils::cloneCcpArray(points);
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_NE((*copy)[0], (*points)[0]);
    EXPECT_EQ(*(*copy)[1], engine::Vec2(3, 4));
    // Clearing empties the vector but leaves it usable, so it still has to be released at the end.
    // The copy holds points of its own and keeps its values.
    KXUtils::clearCcpArray(points);
    EXPECT_TRUE(points->empty());
    EXPECT_EQ(*(*copy)[0], engine::Vec2(1, 2));
    KXUtils::releaseCcpArray(points);
    KXUtils::releaseCcpArray(copy);
}

} // namespace
} // namespace services_test

/*
 * Writes small property lists at run time and checks what the GameUtils readers make of them: a
 * single Bezier segment, a group of actions for each curve, and outline polygons. The fixture
 * builds the XML and saves it under the resource folder, and each test then reads it back by its
 * bare file name. Segments and polygons are compared as values, while curves are also run on a
 * node whose position is sampled as time is stepped. Every reader is also given a missing file.
 */
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/Place.h"
#include "engine/actions/interval/BezierTo.h"
#include "game/common/helpers/GameUtils.h"
#include "tests/game/common/ServicesGLFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

class PathReaders : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the scene would start on a half-built fixture.
        if (HasFatalFailure()) return;
        runScene(64, 64);
    }

    // A property list whose root dictionary holds the given XML.
    void writePlist(const std::string& name, const std::string& body) {
        // The stream closes as it goes out of scope, so the file is complete before a reader opens
        // it; writing the same name again replaces the old content.
        std::ofstream out(m_resources + name);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body << "</dict></plist>\n";
    }
    static std::string strings(const std::vector<std::string>& items) {
        std::string text = "<array>";
        for (const std::string& item : items) text += "<string>" + item + "</string>";
        return text + "</array>";
    }
    // Each point reads anchor|incoming handle|outgoing handle, and each curve is a comma-separated
    // list of indices into the points.
    void writePath(const std::string& name, const std::vector<std::string>& points, const std::vector<std::string>& curves) {
        writePlist(name, "<key>points</key>" + strings(points) + "<key>curves</key>" + strings(curves));
    }

    // Entry anchors (10, 20), (50, 60), (80, 20) with distinct handles.
    const std::vector<std::string> m_points{"{10,20}|{1,2}|{3,4}", "{50,60}|{5,6}|{7,8}", "{80,20}|{9,10}|{11,12}"};
};

MATCHER_P2(NearPoint, x, y, "") { return std::fabs(arg.x - x) < 0.5f && std::fabs(arg.y - y) < 0.5f; }

TEST_F(PathReaders, OneSegmentRunsFromTheFirstEntrysOutgoingHandleToTheSecondsIncomingOne) {
    writePath("two.plist", {m_points[0], m_points[1]}, {});
    const engine::BezierConfig segment = GameUtils::GetOneBezierConfig("two.plist");
    EXPECT_EQ(segment.endPosition, engine::Vec2(50, 60));
    EXPECT_EQ(segment.controlPoint1, engine::Vec2(3, 4));
    EXPECT_EQ(segment.controlPoint2, engine::Vec2(5, 6));

    writePath("one.plist", {m_points[0]}, {});
    // A segment needs two entries, so a list with one entry gives the same all-zero result as a
    // missing file.
    for (const char* file : {"one.plist", "missing.plist"}) {
        const engine::BezierConfig zero = GameUtils::GetOneBezierConfig(file);
        EXPECT_EQ(zero.endPosition, engine::Vec2::ZERO) << file;
        EXPECT_EQ(zero.controlPoint1, engine::Vec2::ZERO) << file;
        EXPECT_EQ(zero.controlPoint2, engine::Vec2::ZERO) << file;
    }
}

TEST_F(PathReaders, CurvesBecomeAPlaceAndMovesFromTheNodeAndAClosedOneReturnsToTheFirstEntry) {
    writePath("path.plist", m_points, {"0,1,2", "0,1,2", "0,1,5", "1,0", ""});
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(200, 100));
    m_scene->addChild(parent);
    engine::Node* node = engine::Node::create();
    node->setPosition(engine::Vec2(100, 50));
    parent->addChild(node);

    // The first anchor lands on the node: every point moves by (90, 30).
    auto open = GameUtils::readBezierAction(node, "path.plist", 1.0f, false);
    // Closed, the curve still has a Place and two moves, but its last entry lends only its
    // outgoing handle: the node never goes to that anchor, (170, 50).
    auto closed = GameUtils::readBezierAction(node, "path.plist", 1.0f, true);
    ASSERT_EQ(open.size(), 5u);
    ASSERT_EQ(closed.size(), 5u);
    EXPECT_EQ(open[0].size(), 3u);
    EXPECT_EQ(closed[0].size(), 3u);
    // Index 5 lies past the three entries, "1,0" has only two indices and the last curve is blank.
    // Each leaves an empty group in its place, so results keep the numbering of the curves.
    for (std::size_t bad = 2; bad < 5; ++bad) EXPECT_TRUE(closed[bad].empty()) << bad;

    // The targets were worked out while the node stood at (100, 50); moving it away shows that the
    // Place brings it back.
    node->setPosition(engine::Vec2::ZERO);
    std::vector<engine::FiniteTimeAction*> actions(open[0].begin(), open[0].end());
    node->runAction(engine::Sequence::create(actions));
    step(1);
    EXPECT_THAT(node->getPosition(), NearPoint(100, 50));
    // The duration given to the reader is that of one move, not of the whole curve. Timing is
    // tight: the second move leaves (140, 90) for the handle (97, 38) at 3 × 43 = 129 units a
    // second along x, so an overrun of 0.01 s would already miss the half-unit tolerance.
    stepSeconds(1.0f);
    EXPECT_THAT(node->getPosition(), NearPoint(140, 90));
    stepSeconds(1.05f);
    EXPECT_THAT(node->getPosition(), NearPoint(170, 50));

    // The closing move: from entry 1 back to entry 0, leaving by the last entry's outgoing handle (101, 42)
    // and arriving by entry 0's incoming handle (91, 32).
    node->stopAllActions();
    actions.assign(closed[0].begin(), closed[0].end());
    node->runAction(engine::Sequence::create(actions));
    step(1);
    stepSeconds(1.0f);
    EXPECT_THAT(node->getPosition(), NearPoint(140, 90));
    // Halfway through the closing move the expected point is (102, 45.25); a straight line back
    // would give (120, 70), so this tells whether the handles are used.
    stepSeconds(0.5f);
    // B(0.5) = (p0 + 3 c1 + 3 c2 + p3) / 8 with p0 (140, 90), c1 (101, 42), c2 (91, 32), p3 (100, 50).
    EXPECT_THAT(node->getPosition(), NearPoint((140 + 3 * 101 + 3 * 91 + 100) / 8.0f, (90 + 3 * 42 + 3 * 32 + 50) / 8.0f));
    stepSeconds(0.55f);
    EXPECT_THAT(node->getPosition(), NearPoint(100, 50));
}

TEST_F(PathReaders, NoPointsOrNoParentStillReadSafely) {
    // With no points the whole result is empty, rather than holding one empty group for the curve.
    writePath("empty.plist", {}, {"0,1"});
    engine::Node* orphan = engine::Node::create();
    EXPECT_TRUE(GameUtils::readBezierAction(orphan, "empty.plist", 1.0f, false).empty());
    EXPECT_TRUE(GameUtils::readBezierAction(orphan, "missing.plist", 1.0f, false).empty());

    // Without a parent the parent counts as zero-sized at (0, 0): the first anchor lands on the node.
    writePath("path.plist", m_points, {"0,1"});
    orphan->setPosition(engine::Vec2(5, 5));
    auto curves = GameUtils::readBezierAction(orphan, "path.plist", 0.5f, false);
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].size(), 2u);
    // The node joins the scene only after the reading, because its actions advance only while it
    // is in the running scene.
    m_scene->addChild(orphan);
    orphan->runAction(curves[0].at(0));
    step(2);
    EXPECT_THAT(orphan->getPosition(), NearPoint(5, 5));
}

TEST_F(PathReaders, OutlinePolygonsAreAppendedOnePerPolygon) {
    auto polygon = [](const std::vector<std::string>& points) { return strings(points); };
    // Three polygons spread over two fixtures of one body come out as a single flat list in file
    // order; the metadata beside the bodies adds nothing.
    writePlist("outline.plist",
               "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
               "<key>bodies</key><dict><key>guitar</key><dict><key>fixtures</key><array>"
               "<dict><key>polygons</key><array>" +
                   polygon({"{0,0}", "{10,0}", "{10,10}"}) + polygon({"{1,1}", "{2,2}", "{3,1}"}) +
                   "</array></dict>"
                   "<dict><key>polygons</key><array>" +
                   polygon({"{-5, 4}", "{6,-7}", "{8,9}", "{1,2}"}) + "</array></dict></array></dict></dict>");
    // The entry already present must survive, so the count becomes 1 + 3 = 4.
    std::vector<std::vector<engine::Vec2>> out{{engine::Vec2(99, 99)}};
    GameUtils::getPhysicalVec2WithFile("outline.plist", out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], (std::vector<engine::Vec2>{{99, 99}}));
    EXPECT_EQ(out[1].size(), 3u);
    EXPECT_EQ(out[2][2], engine::Vec2(3, 1));
    // Negative coordinates and a blank after the comma are read as well.
    EXPECT_EQ(out[3], (std::vector<engine::Vec2>{{-5, 4}, {6, -7}, {8, 9}, {1, 2}}));

    GameUtils::getPhysicalVec2WithFile("missing.plist", out);
    EXPECT_EQ(out.size(), 4u);
}

} // namespace

#include "tests/framework/services/ServicesFixture.h"

#include "engine/actions/FiniteTimeAction.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

using engine::Vec2;

void expectXs(const std::vector<Vec2>& points, const std::vector<float>& expected) {
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, expected[i], 1e-4f) << i;
}

// Control points a third apart make B(t) = (30 t, 0): positions show the parameters directly.
TEST(KXUtilsBezierSampling, LengthFromAllButTheLastChordAndEvenParameterSteps) {
    const Vec2 p0(0, 0), c1(10, 0), c2(20, 0), p3(30, 0);
    const struct {
        int step, samples;
        std::vector<float> expected;
    } cases[] = {
        {5, 2, {0, 10, 20}},          // L = |B(0.5) - B(0)| = 15: 3 points, t = 0, 1/3, 2/3
        {5, 1, {0, 10, 20}},          // samples below 2 count as 2
        {5, 4, {0, 7.5f, 15, 22.5f}}, // L = 22.5: 4 points
        {4, 4, {0, 6, 12, 18, 24}},   // 22.5 / 4 truncated to 5
        {16, 2, {}},                  // shorter than one step: nothing
        {0, 2, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}}, // a step below 1 counts as 1
    };
    for (const auto& c : cases) {
        std::vector<Vec2> out;
        KXUtils::getPointVector(out, p0, c1, c2, p3, c.step, c.samples);
        SCOPED_TRACE("step " + std::to_string(c.step) + " samples " + std::to_string(c.samples));
        expectXs(out, c.expected);
    }

    // Points are appended; a bent curve is sampled at even parameter steps, not even distances.
    std::vector<Vec2> out{Vec2(-1, -1)};
    KXUtils::getPointVector(out, {0, 0}, {0, 40}, {40, 40}, {40, 0}, 10, 2);
    ASSERT_EQ(out.size(), 4u); // L = |B(0.5)| = |(20, 30)| = 36.06: 3 points
    EXPECT_EQ(out[0], Vec2(-1, -1));
    EXPECT_EQ(out[1], Vec2(0, 0));
    EXPECT_NEAR(out[2].x, 40.0f * 7 / 27, 1e-4f); // B(1/3) = (40 (3 u t^2 + t^3), 120 u t)
    EXPECT_NEAR(out[2].y, 120.0f * 2 / 9, 1e-4f);
}

class KXUtilsBezierFile : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        m_file = writablePath() + "path.plist";
        // Entries: end | control toward the previous point | control toward the next point.
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<plist version=\"1.0\"><dict>\n"
            "<key>points</key><array>\n"
            "<string>{0,0}|{-5,0}|{10,0}</string>\n"
            "<string>{30,0}|{20,0}|{40,0}</string>\n"
            "<string>{60,0}|{50,0}|{70,0}</string>\n"
            "<string>{90,30}|{80,30}|{100,30}</string>\n"
            "</array>\n"
            "<key>curves</key><array>\n"
            "<string>0,1,2</string>\n"
            "<string>2,3</string>\n"
            "<string>1</string>\n"
            "<string>0,7</string>\n"
            "<string>2,0,1</string>\n"
            "<string>0,1,2,0</string>\n"
            "</array>\n"
            "</dict></plist>\n";
        ASSERT_TRUE(engine::FileUtils::writeStringToFile(plist, m_file));
    }

    // Where the action leaves a node that stands at `from`, at parameter t.
    static Vec2 runTo(engine::FiniteTimeAction* action, const Vec2& from, float t) {
        engine::Node* node = engine::Node::create();
        node->setPosition(from);
        action->startWithTarget(node);
        action->update(t);
        Vec2 at = node->getPosition();
        action->stop();
        return at;
    }

    std::string m_file;
};

TEST_F(KXUtilsBezierFile, RecordsAndPointsPerCurve) {
    testing_support::LogCapture log;
    auto records = KXUtils::preReadBezierPlist(m_file.c_str());
    ASSERT_EQ(records.size(), 6u);
    ASSERT_EQ(records[1].size(), 2u);
    EXPECT_EQ(records[1][1].endPosition, Vec2(90, 30));
    EXPECT_EQ(records[1][1].controlPoint1, Vec2(80, 30));
    EXPECT_EQ(records[1][1].controlPoint2, Vec2(100, 30));
    EXPECT_TRUE(records[3].empty()); // names a point the file lacks
    EXPECT_TRUE(log.contains("curve 3 of " + m_file));

    auto points = KXUtils::readBezierPonitsFromPlist(m_file.c_str(), 5, 2);
    ASSERT_EQ(points.size(), 6u);
    // Two straight segments of three points each, then the last end point.
    expectXs(points[0], {0, 10, 20, 30, 40, 50, 60});
    EXPECT_TRUE(points[2].empty()); // one point makes no segment
    EXPECT_TRUE(points[3].empty());
    EXPECT_EQ(points[4].size(), 9u); // 2, 0, 1: the listed neighbours pair up (5 + 3 points, then the end)
    EXPECT_EQ(points[4].back(), Vec2(30, 0));
}

TEST_F(KXUtilsBezierFile, MovesTakeTheHandlesOfNeighbouringEntries) {
    auto open = KXUtils::readBezierActionPlist(m_file.c_str(), 0.15f, false);
    ASSERT_EQ(open.size(), 6u);
    ASSERT_EQ(open[0].size(), 3u);
    EXPECT_EQ(runTo(open[0][0], {7, 7}, 1.0f), Vec2(0, 0));
    EXPECT_FLOAT_EQ(open[0][1]->getDuration(), 0.15f);
    // From (0, 0) to entry 1 with the controls (10, 0) and (20, 0): straight, so halfway is x 15.
    Vec2 half = runTo(open[0][1], {0, 0}, 0.5f);
    EXPECT_NEAR(half.x, 15.0f, 1e-4f);
    EXPECT_EQ(runTo(open[0][2], {30, 0}, 1.0f), Vec2(60, 0));
    EXPECT_EQ(open[2].size(), 1u); // a place action alone
    EXPECT_TRUE(open[3].empty());  // an index outside the points
    EXPECT_TRUE(open[4].empty());  // index 0 after the first place: there is no entry before it

    auto closed = KXUtils::readBezierActionPlist(m_file.c_str(), 0.15f, true);
    ASSERT_EQ(closed[5].size(), 4u); // place at 0, moves to 1 and 2, the closing move to 0
    EXPECT_EQ(runTo(closed[5][2], {30, 0}, 1.0f), Vec2(60, 0));
    // The closing move starts with the second control of the last entry (100, 30) and ends with the first
    // control of entry 0 (-5, 0): halfway from (60, 0) is (60 + 3 * 100 + 3 * (-5) + 0) / 8 in x.
    Vec2 closing = runTo(closed[5][3], {60, 0}, 0.5f);
    EXPECT_NEAR(closing.x, (60.0f + 300.0f - 15.0f) / 8.0f, 1e-3f);
    EXPECT_NEAR(closing.y, 90.0f / 8.0f, 1e-3f);
    EXPECT_EQ(runTo(closed[5][3], {60, 0}, 1.0f), Vec2(0, 0));
    ASSERT_EQ(closed[1].size(), 2u); // 2, 3 closed: the closing move replaces the move to 3
    EXPECT_EQ(runTo(closed[1][1], {60, 0}, 1.0f), Vec2(0, 0));
    EXPECT_TRUE(closed[4].empty()); // 2, 0, 1 closed: the move to 0 still needs an entry before it
}

TEST_F(KXUtilsBezierFile, PathsTooLongToSampleAreRefusedWithOneLine) {
    // The first curve is fine; the second runs out to a far or infinite coordinate.
    for (const char* far : {"{1e10,0}", "{1e12,5}", "{inf,0}", "{0,-inf}", "{nan,0}"}) {
        SCOPED_TRACE(far);
        std::string file = writablePath() + "far.plist";
        std::string plist = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n") +
                            "<key>points</key><array><string>{0,0}|{0,0}|{10,0}</string>" +
                            "<string>{30,0}|{20,0}|{30,0}</string><string>" + far + "|{0,0}|{0,0}</string></array>" +
                            "<key>curves</key><array><string>0,1</string><string>0,1,2</string></array>" +
                            "</dict></plist>\n";
        ASSERT_TRUE(engine::FileUtils::writeStringToFile(plist, file));
        testing_support::LogCapture log;
        auto points = KXUtils::readBezierPonitsFromPlist(file.c_str(), 1, 2);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].size(), 16u); // 15 points of the straight segment, then its end
        EXPECT_TRUE(points[1].empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("curve 1 of " + file)) << log.lines()[0];
    }

    testing_support::LogCapture log;
    std::vector<Vec2> out{Vec2(1, 1)};
    EXPECT_FALSE(KXUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {1e10f, 0}, 1, 2));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    // Exactly the bound is still made.
    EXPECT_TRUE(KXUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {400000, 0}, 1, 2)); // L = B(0.5).x = 50 000
    EXPECT_EQ(out.size(), 1u + 50000u);
    EXPECT_TRUE(KXUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {800000, 0}, 1, 2));
    EXPECT_EQ(out.size(), 1u + 50000u + 100000u);
    EXPECT_FALSE(KXUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {800016, 0}, 1, 2));
}

TEST_F(KXUtilsBezierFile, AMissingFileGivesNothing) {
    testing_support::LogCapture log;
    std::string missing = writablePath() + "none.plist";
    EXPECT_TRUE(KXUtils::preReadBezierPlist(missing.c_str()).empty());
    EXPECT_TRUE(KXUtils::readBezierPonitsFromPlist(missing.c_str(), 10, 8).empty());
    EXPECT_TRUE(KXUtils::readBezierActionPlist(missing.c_str(), 0.15f, false).empty());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains(missing));
}

} // namespace
} // namespace services_test

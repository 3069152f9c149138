/*
 * Tests the time, text, random and node helpers of KXUtils under a clock the tests control.
 * Time-based cases move a virtual clock with at() and never sleep, so click intervals are exact.
 * The click times live in shared state that outlasts a test, so the fixture empties it before each
 * one.
 */
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class KXUtilsClock : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        kxUtilsState().m_canClickLastTimeMap.clear();
    }
    void TearDown() override {
        engine::Clock::setWallOverride(0);
        EngineFixture::TearDown();
    }
    // Takes milliseconds after m_origin, while the clock expects microseconds.
    void at(std::int64_t ms) { engine::Clock::setVirtualMicroseconds(m_origin + ms * 1000); }

    std::int64_t m_origin = 5'000'000'000;
};

TEST_F(KXUtilsClock, ThrottleCountsFromTheLastCallThatPassed) {
    // The 301 ms call passes because it is measured from 0; counted from the refused call at 200
    // it would be only 101 ms late. The next ones are measured from 301: 199 ms fails, 301 ms
    // passes.
    const struct {
        std::int64_t at;
        bool passes;
    } calls[] = {{0, true}, {200, false}, {301, true}, {500, false}, {602, true}};
    for (const auto& call : calls) {
        at(call.at);
        EXPECT_EQ(KXUtils::canClick("throttle", 300), call.passes) << "at " << call.at << " ms";
    }
}

TEST_F(KXUtilsClock, ThrottleLetsANewKeyPassWhateverTheInterval) {
    at(0);
    EXPECT_TRUE(KXUtils::canClick("first-a", 1'000'000));
    EXPECT_FALSE(KXUtils::canClick("first-a", 1'000'000));
    EXPECT_TRUE(KXUtils::canClick("first-b", 1'000'000));
    EXPECT_TRUE(KXUtils::canClick("first-c", -1));
}

TEST_F(KXUtilsClock, ThrottleIgnoresTheDeviceClockGoingBack) {
    engine::Clock::setWallOverride(2'000'000'000);
    at(0);
    EXPECT_TRUE(KXUtils::canClick("wall", 300));
    // The wall clock jumps far back while virtual time moves on by 301 ms. The click passes, so
    // the interval does not depend on the wall clock.
    engine::Clock::setWallOverride(1'000'000'000);
    at(301);
    EXPECT_TRUE(KXUtils::canClick("wall", 300));
    EXPECT_EQ(KXUtils::millisecond(), engine::Clock::millisecond());
}

TEST_F(KXUtilsClock, NumberedTexts) {
    // The width is a minimum and includes the minus sign: -7 at width 3 gives "-07", while 1234 at
    // width 2 is not cut.
    const struct {
        int n;
        int width;
        const char* expected;
    } cases[] = {{7, 3, "p007"}, {-7, 3, "p-07"}, {12, 1, "p12"}, {12, 0, "p12"}, {1234, 2, "p1234"}};
    for (const auto& c : cases) EXPECT_EQ(KXUtils::stringAddInt("p", c.n, c.width), c.expected);
    // Given a std::string variable, the call changes it in place, unlike the calls above, whose
    // returned text is compared.
    std::string text = "_utilsTimer";
    KXUtils::stringAddInt(text, 1, 1);
    EXPECT_EQ(text, "_utilsTimer1");
}

TEST_F(KXUtilsClock, RandomIntStaysBelowTheMagnitude) {
    KXUtils::randomize();
    EXPECT_EQ(KXUtils::randomInt(0), 0);
    // Random draws can only be checked against their bounds, so many are taken. A negative limit
    // still gives results from 0 up to 4.
    for (int i = 0; i < 200; ++i) {
        int negative = KXUtils::randomInt(-5);
        int positive = KXUtils::randomInt(3);
        EXPECT_TRUE(negative >= 0 && negative < 5) << negative;
        EXPECT_TRUE(positive >= 0 && positive < 3) << positive;
    }
}

TEST_F(KXUtilsClock, NodeVisibilityScaleAndRotationAccumulateOverAncestors) {
    engine::Node* root = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    root->addChild(parent);
    parent->addChild(child);

    EXPECT_TRUE(KXUtils::isVisibleInParent(nullptr));
    EXPECT_TRUE(KXUtils::isVisibleInParent(child));
    // Hiding the topmost node hides the grandchild too, though its own flag is unchanged. Null and
    // a node without a parent count as visible.
    root->setVisible(false);
    EXPECT_FALSE(KXUtils::isVisibleInParent(child));
    EXPECT_TRUE(KXUtils::isVisibleInParent(engine::Node::create()));

    // Scales multiply per axis along the ancestors: 0.5 * 2 = 1 and 3 * 2 = 6.
    parent->setScale(0.5f, 3.0f);
    child->setScale(2.0f, 2.0f);
    EXPECT_EQ(KXUtils::getNodeToWorldScale(child), engine::Vec2(1.0f, 6.0f));

    // Rotations add up per axis: 30 + 15 = 45 and 10 - 4 = 6. The single-value form returns the x
    // sum.
    parent->setRotationSkewX(30.0f);
    parent->setRotationSkewY(10.0f);
    child->setRotationSkewX(15.0f);
    child->setRotationSkewY(-4.0f);
    EXPECT_FLOAT_EQ(KXUtils::getNodeToWorldRotation(child), 45.0f);
    EXPECT_EQ(KXUtils::getNodeToWorldRotationXY(child), engine::Vec2(45.0f, 6.0f));
}

} // namespace

/*
 * Tests the click limiter, the voice player, splitting, shuffling, delayed calls and the scene
 * curtain of TNUtils. The click tests set a virtual clock by hand, while the voice and node tests
 * move time on in steps. Click times and the last voice live in the global helper state, so
 * leftovers from one test could change the outcome of another; the click fixture clears that state
 * on both sides of a test.
 */
#include "tests/game/common/SoundControllerFixture.h"

#include "game/common/helpers/HelperState.h"
#include "game/common/helpers/TNUtils.h"

#include "engine/actions/instant/CallFunc.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game_common_test {
namespace {

using Strings = std::vector<std::string>;

class TNUtilsClick : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useVirtual(true);
        resetHelperState();
    }
    void TearDown() override {
        resetHelperState();
        engine::Clock::useVirtual(false);
    }
    // Sets the clock to 1,000 s plus the given milliseconds, in microseconds. Time 0 of a test is
    // thus far from the clock's own zero, and a later call may also set it back.
    static void at(std::int64_t ms) { engine::Clock::setVirtualMicroseconds(1'000'000'000 + ms * 1000); }
};

TEST_F(TNUtilsClick, PassesOnlyWhenMoreThanTheIntervalWentBySinceTheLastPass) {
    // The comparison is strict: 300 ms after a pass is refused and 301 ms is let through. Refused
    // calls leave the stored time alone, or the refusal at 300 would block the call at 301. The
    // pass at 301 then makes 602 the next time that works.
    const struct {
        std::int64_t ms;
        bool passes;
    } calls[] = {{0, true}, {200, false}, {300, false}, {301, true}, {500, false}, {602, true}};
    for (const auto& call : calls) {
        at(call.ms);
        EXPECT_EQ(TNUtils::canClick("fast_click", 300), call.passes) << call.ms;
    }
}

TEST_F(TNUtilsClick, ZeroIntervalSharedKeysAndAClockSetBack) {
    at(1000);
    EXPECT_TRUE(TNUtils::canClick("zero", 0));
    // No time has passed since the last call, and 0 is not more than 0, so even a zero interval
    // lets through only one call per millisecond.
    EXPECT_FALSE(TNUtils::canClick("zero", 0));
    at(1001);
    EXPECT_TRUE(TNUtils::canClick("zero", 0));

    // One key, one stored time, whatever interval each caller gives.
    at(2000);
    EXPECT_TRUE(TNUtils::canClick("shared", 1000));
    at(2400);
    EXPECT_TRUE(TNUtils::canClick("shared", 300));
    EXPECT_FALSE(TNUtils::canClick("shared", 0));

    // The clock went back: the call passes and stores the earlier time.
    at(500);
    EXPECT_TRUE(TNUtils::canClick("shared", 1000));
    at(1400);
    // Measured from the stored 500, this is 900 ms and too early; 1501 is 1001 ms later and
    // passes.
    EXPECT_FALSE(TNUtils::canClick("shared", 1000));
    at(1501);
    EXPECT_TRUE(TNUtils::canClick("shared", 1000));
}

class TNUtilsVoice : public SoundControllerFixture {};

TEST_F(TNUtilsVoice, AVoiceNeverStartsOverThePreviousOne) {
    EXPECT_TRUE(TNUtils::playVoice("Test:voice", 0.0f, 0.0f));
    EXPECT_EQ(helperState().m_lastVoice, "Test:voice");
    EXPECT_FALSE(TNUtils::playVoice("Test:voice2", 0.0f, 0.0f));
    EXPECT_EQ(helperState().m_lastVoice, "Test:voice");
    // Long enough for the first voice to end, which is what lets the second one start.
    stepSeconds(0.6f);
    EXPECT_TRUE(TNUtils::playVoice("Test:voice2", 0.0f, 0.0f));
    EXPECT_TRUE(Common::sound.isPlaying("Test:voice2"));
}

TEST_F(TNUtilsVoice, ARefusedVoiceStillRecordsTheGap) {
    EXPECT_TRUE(TNUtils::playVoice("Test:long", 0.0f, 0.0f)); // 1.2 s, no gap test
    stepSeconds(0.5f);
    EXPECT_FALSE(TNUtils::playVoice("Test:voice", 0.0f, 3.0f)); // passes the gap, refused while playing
    stepSeconds(1.7f);                                           // ended 1 s ago, 1.7 s after the record
    EXPECT_FALSE(Common::sound.isPlaying("Test:long"));
    EXPECT_FALSE(TNUtils::playVoice("Test:voice", 0.0f, 3.0f));
    // Now 3.1 s after the recorded time, so the gap of 3 s is over. The refusal just before came
    // from the gap itself and must not have recorded a new time, or only 1.4 s would have passed.
    stepSeconds(1.4f);
    EXPECT_TRUE(TNUtils::playVoice("Test:voice", 0.0f, 3.0f));
    EXPECT_EQ(helperState().m_lastVoice, "Test:voice");
}

TEST_F(TNUtilsVoice, AKeyTheTableLacksIsRefusedAndForgottenAndShortKeysNeverCountAsPlaying) {
    EXPECT_TRUE(TNUtils::playVoice("Test:voice"));
    // Refused while a voice is still playing; the same key is tried again below in silence, so
    // that only its absence from the table can refuse it. The last voice stays unchanged both
    // times.
    EXPECT_FALSE(TNUtils::playVoice("Test:absent"));
    EXPECT_EQ(helperState().m_lastVoice, "Test:voice");
    stepSeconds(0.6f);
    EXPECT_FALSE(TNUtils::playVoice("Test:absent"));
    EXPECT_EQ(helperState().m_lastVoice, "Test:voice");

    addRow("ab", "sound/long.mp3");
    EXPECT_TRUE(TNUtils::playVoice("ab"));
    EXPECT_TRUE(Common::sound.isPlaying("ab"));
    EXPECT_TRUE(TNUtils::playVoice("Test:voice")); // a last voice of two characters never blocks
}

// A text that is not empty gives one piece more than it has separators, so a separator at the end
// leaves an empty last piece.
TEST(TNUtilsSplit, KeepsEmptyPiecesButAnEmptyTextGivesNone) {
    const struct {
        const char* text;
        const char* separator;
        Strings pieces;
    } rows[] = {
        {"", "#", {}},
        {"a", "#", {"a"}},
        {"a#b", "#", {"a", "b"}},
        {"a##b", "#", {"a", "", "b"}},
        {"a#", "#", {"a", ""}},
        {"x__y__", "__", {"x", "y", ""}},
    };
    for (const auto& row : rows) EXPECT_EQ(TNUtils::split(row.text, row.separator), row.pieces) << row.text;
}

TEST(TNUtilsShuffle, HoldsEachIntegerOfTheRangeOnce) {
    EXPECT_TRUE(TNUtils::getShuffleVector(5, 4).empty());
    EXPECT_EQ(TNUtils::getShuffleVector(7, 7), std::vector<int>{7});
    // Both ends belong to the range: -3 to 40 is 44 numbers. Sorting removes the random order,
    // after which index i must hold i - 3.
    std::vector<int> shuffled = TNUtils::getShuffleVector(-3, 40);
    ASSERT_EQ(shuffled.size(), 44u);
    std::sort(shuffled.begin(), shuffled.end());
    for (int i = 0; i < 44; ++i) EXPECT_EQ(shuffled[i], i - 3);
    EXPECT_TRUE(TNUtils::isHdDevice());
}

class TNUtilsNodes : public testing_support::EngineFixture {};

TEST_F(TNUtilsNodes, ADelayedCallRunsAfterItsDelayAndEndsWithTheNode) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    auto* node = engine::Node::create();
    scene->addChild(node);
    int calls = 0;
    TNUtils::delayExecuteWithNode(node, 0.5f, engine::CallFunc::create([&] { ++calls; }));
    stepSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(calls, 1);

    TNUtils::delayExecuteWithNode(node, 0.5f, engine::CallFunc::create([&] { ++calls; }));
    // The waiting call is an action on the node, so removing the node drops it and the count stays
    // at 1.
    node->removeFromParent();
    stepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TNUtilsNodes, TheCurtainRunsItsCallbacksInTurnAndGoes) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    // One frame runs first so that the scene is the running one when changeScene adds its curtain
    // to it.
    step();
    std::vector<std::string> calls;
    TNUtils::changeScene([&] { calls.push_back("first"); }, [&] { calls.push_back("second"); }, 0.2f);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* curtain = scene->getChildren().at(0);
    EXPECT_EQ(curtain->getLocalZOrder(), 100);
    // The checks fall at about 0.45, 0.75 and 1.85 s. The curtain is still fading in at the first,
    // fully opaque with the first callback done at the second, and removed after the second
    // callback at the third. The first callback thus runs only once the old picture is covered.
    stepSeconds(0.45f);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(curtain->getOpacity(), 100);
    stepSeconds(0.3f);
    EXPECT_EQ(calls, Strings{"first"});
    EXPECT_EQ(curtain->getOpacity(), 255);
    stepSeconds(1.1f);
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
} // namespace game_common_test

/*
 * Drives an AnimationState over the hero skeleton frame by frame and checks which entry is
 * current, what it reports and where the bones end up. The fixture's listener turns events into
 * text lines in a log, which tests search, count or compare. Calling step with chosen frame times
 * makes the expected poses plain arithmetic on the key values. The log keeps growing until a test
 * clears it, so a search also finds lines from earlier frames.
 */
#include "HeroFixture.h"

#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/animation/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine::skeleton;

namespace {

// Gives lines such as "complete walk 2" or "event jump land@50". The type's integer value indexes
// the name table, so the names must stay in the enum's order.
std::string describe(const TrackEvent& e) {
    static const char* kNames[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    std::string s = std::string(kNames[static_cast<int>(e.type)]) + " " + e.entry->getAnimationName();
    if (e.type == TrackEvent::Type_e::COMPLETE) s += " " + std::to_string(e.loopCount);
    // Event time becomes whole hundredths, cut off rather than rounded: 0.25 gives 25.
    if (e.event) s += " " + e.event->getName() + "@" + std::to_string(static_cast<int>(e.event->getTime() * 100));
    return s;
}

} // namespace

class AnimationStateTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        state = std::make_unique<AnimationState>(data);
        state->setListener([this](const TrackEvent& e) { log.push_back(describe(e)); });
    }
    void TearDown() override {
        // The state was built on the skeleton data, so it goes before the base class releases
        // that.
        state.reset();
        HeroFixture::TearDown();
    }
    // One frame as a node runs it.
    void step(float dt) {
        // The order matters: update moves the time, apply poses the bones at that time, and the
        // world transforms are computed from that pose.
        state->update(dt);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }

    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousOneEnds) {
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    ASSERT_NE(jump, nullptr);
    // A delay of 0 means "when the entry before ends", so it is resolved to jump's length of 0.5.
    TrackEntry* walk = state->addAnimation(0, "walk", true, 0);
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getDelay(), 0.5f);
    EXPECT_EQ(jump->getNext(), walk);

    step(0.25f);
    step(0.25f);
    // At exactly 0.5 the jump has completed but is still current; the change comes with the next
    // update.
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_TRUE(logged("complete jump 1"));
    EXPECT_TRUE(logged("event jump land@50"));
    EXPECT_NEAR(bone("hip").y, 50, 1e-4);

    step(0.25f);
    EXPECT_EQ(state->getCurrent(0), walk);
    // The jump would be at 0.75, so walk starts with the 0.25 left over past its delay of 0.5 and
    // no time is lost.
    EXPECT_NEAR(walk->getTrackTime(), 0.25f, 1e-6);
    EXPECT_TRUE(logged("interrupt jump"));
    EXPECT_TRUE(logged("start walk"));
    // Without a mix, what only the jump keyed is back at the setup pose at once.
    EXPECT_NEAR(bone("hip").y, 20, 1e-4);
    step(0.25f);
    EXPECT_TRUE(logged("end jump"));
    EXPECT_TRUE(logged("dispose jump"));
}

TEST_F(AnimationStateTest, QueuedAfterALoopStartsAtTheEndOfTheLoopInProgress) {
    state->setAnimation(0, "walk", true);
    step(0.25f);
    TrackEntry* jump = state->addAnimation(0, "jump", false, 0);
    // Walk is 0.25 into a loop of 1 s, so the next loop end, counted from walk's start, is 1.0.
    EXPECT_FLOAT_EQ(jump->getDelay(), 1.0f);
    step(0.25f);
    step(0.25f);
    step(0.25f);
    // Track time is exactly 1.0 here, and as above the change waits for the following frame.
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "walk");
    step(0.25f);
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_NEAR(jump->getTrackTime(), 0.25f, 1e-6);

    // A positive delay counts from the start of the entry before.
    state->setAnimation(1, "jump", false);
    TrackEntry* later = state->addAnimation(1, "walk", false, 0.3f);
    EXPECT_FLOAT_EQ(later->getDelay(), 0.3f);
    step(0.25f);
    step(0.25f);
    EXPECT_NE(state->getCurrent(1), later);
    // It starts on the frame after its time came, at the time it would have reached by then.
    step(0.25f);
    EXPECT_EQ(state->getCurrent(1), later);
    // Jump reaches 0.5 with later still waiting, then 0.75; less the delay of 0.3 that leaves
    // 0.45.
    EXPECT_NEAR(later->getTrackTime(), 0.45f, 1e-5);
}

TEST_F(AnimationStateTest, LoopsReportCompletionWithTheLoopCountAndEventsInOrder) {
    TrackEntry* walk = state->setAnimation(0, "walk", true);
    std::vector<int> entryLoops;
    walk->setListener([&](const TrackEvent& e) {
        if (e.type == TrackEvent::Type_e::COMPLETE) entryLoops.push_back(e.loopCount);
    });
    // Ten frames make 2.5 s: loops end at 1 and 2, step@25 falls at 0.25, 1.25 and 2.25, and
    // step@75 at 0.75 and 1.75.
    for (int i = 0; i < 10; ++i) step(0.25f);
    EXPECT_EQ(entryLoops, (std::vector<int>{1, 2}));
    EXPECT_EQ(count("event walk step@25"), 3);
    EXPECT_EQ(count("event walk step@75"), 2);
    // Within one frame: events before the loop's end, the completion, then events after it.
    std::vector<std::string> expected = {"start walk", "event walk step@25", "event walk step@75", "complete walk 1"};
    // Guards the begin() + 4 below, which would run past the end of a shorter log.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4), expected);

    log.clear();
    state->setAnimation(0, "walk", true);
    // A frame of no length gets the events of the change itself reported, so that after the clear
    // the log holds just those of the 1.5 s frame.
    state->update(0);
    state->apply(*skeleton);
    log.clear();
    state->update(1.5f);
    state->apply(*skeleton);
    EXPECT_EQ(log, (std::vector<std::string>{"event walk step@25", "event walk step@75", "complete walk 1",
                                             "event walk step@25"}));
}

TEST_F(AnimationStateTest, EntriesCanBeSoughtPausedAndPlayedBackwards) {
    TrackEntry* walk = state->setAnimation(0, "walk", false);
    step(0);
    walk->setTrackTime(0.75f);
    step(0);
    // Walk turns the hip 40 degrees per second from its setup 90: 90 + 0.75 * 40 = 120.
    EXPECT_NEAR(bone("hip").rotation, 120, 1e-3);

    walk->setTimeScale(0);
    step(1.0f);
    EXPECT_FLOAT_EQ(walk->getTrackTime(), 0.75f);
    EXPECT_NEAR(bone("hip").rotation, 120, 1e-3);

    // Backwards: time runs down, no event or completion is reported.
    log.clear();
    walk->setTimeScale(-1);
    step(0.5f);
    // Time went from 0.75 to 0.25, which gives 90 + 10. The next half second runs past the start,
    // where the pose stays at the first key's 90.
    EXPECT_NEAR(bone("hip").rotation, 100, 1e-3);
    step(0.5f);
    EXPECT_NEAR(bone("hip").rotation, 90, 1e-3);
    EXPECT_TRUE(log.empty());

    // Seeking to the end completes it; the whole state's time scale multiplies every entry's.
    walk->setTimeScale(1);
    walk->setTrackTime(1.0f);
    step(0);
    EXPECT_TRUE(logged("complete walk 1"));
    EXPECT_TRUE(walk->isComplete());
    state->setTimeScale(0);
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    step(0.3f);
    // The entry's own scale is still 1, but the state's 0 turns the 0.3 s frame into none.
    EXPECT_FLOAT_EQ(jump->getTrackTime(), 0);
}

TEST_F(AnimationStateTest, MixesCrossFadeFromThePreviousAnimation) {
    ASSERT_TRUE(state->getData().setMix("walk", "jump", 0.2f));
    // A name the data does not have makes setMix return false.
    EXPECT_FALSE(state->getData().setMix("walk", "swim", 0.2f));
    state->setAnimation(0, "walk", true);
    step(0.5f);
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    EXPECT_FLOAT_EQ(jump->getMixDuration(), 0.2f);
    step(0.1f);
    // Half way: hip rotation between walk (90 + 24) and jump (90 - 20); torso x, keyed by walk
    // only, half way back to its setup 5 from walk's 5 + 12; hip y, keyed by jump only, half way in.
    EXPECT_NEAR(bone("hip").rotation, 92, 1e-3);
    EXPECT_NEAR(bone("torso").x, 11, 1e-3);
    // Jump lifts the hip from 20 to 50 in 0.5 s, so it is at 26 after 0.1 s; half of that rise
    // gives 23.
    EXPECT_NEAR(bone("hip").y, 23, 1e-3);
    EXPECT_EQ(jump->getMixingFrom()->getAnimationName(), "walk");
    step(0.1f);
    EXPECT_NEAR(bone("hip").rotation, 70, 1e-3);
    EXPECT_NEAR(bone("torso").x, 5, 1e-3);
    // The fade is already full after 0.2 s; the source entry is expected to be gone one frame
    // later.
    step(0.1f);
    EXPECT_EQ(jump->getMixingFrom(), nullptr);
    EXPECT_TRUE(logged("end walk"));

    // The default mix covers pairs without one of their own.
    state->getData().setDefaultMix(0.4f);
    // A mix has a direction: the 0.2 set for walk to jump does not apply from jump to walk, so the
    // default is used.
    EXPECT_FLOAT_EQ(state->setAnimation(0, "walk", false)->getMixDuration(), 0.4f);
}

TEST_F(AnimationStateTest, ClearingTracksKeepsThePoseAndHigherTracksOverrideLowerOnes) {
    state->setAnimation(0, "walk", false);
    step(0.75f);
    state->clearTrack(0);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_TRUE(logged("end walk"));
    step(0.25f);
    // Nothing plays on the track any more, so the step leaves the bone where walk put it at 0.75.
    EXPECT_NEAR(bone("hip").rotation, 120, 1e-3);

    state->setAnimation(0, "walk", false);
    state->setAnimation(1, "jump", false);
    step(0.25f);
    // Track 1 keys hip rotation over track 0; torso, keyed only by track 0, follows walk.
    EXPECT_NEAR(bone("hip").rotation, 70, 1e-3);
    // The earlier walk left torso x at 20. Its first key holds the setup 5 until 0.5, so 5 shows
    // that track 0 still writes the bone.
    EXPECT_NEAR(bone("torso").x, 5, 1e-3);
    EXPECT_NEAR(bone("hip").y, 35, 1e-3);
    state->clearTracks();
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    step(0.25f);
    EXPECT_NEAR(bone("hip").rotation, 70, 1e-3);
}

TEST_F(AnimationStateTest, EmptyAnimationsFadeToTheSetupPoseAndFreeTheTrack) {
    state->setAnimation(0, "jump", false);
    step(0.5f);
    EXPECT_NEAR(bone("hip").y, 50, 1e-3);
    state->setEmptyAnimation(0, 0.2f);
    step(0.1f);
    // Half of the 0.2 s fade is over: midway between jump's 50 and the setup 20.
    EXPECT_NEAR(bone("hip").y, 35, 1e-3);
    // Runs to 0.5 s in all, well past the fade, so that the empty entry can finish and leave the
    // track.
    for (int i = 0; i < 4; ++i) step(0.1f);
    EXPECT_NEAR(bone("hip").y, 20, 1e-3);
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsAndUnknownNamesGiveNull) {
    // This replaces the fixture's listener, so it has to write the log itself.
    state->setListener([this](const TrackEvent& e) {
        log.push_back(describe(e));
        // The name check keeps walk's own loop completions from starting walk again.
        if (e.type == TrackEvent::Type_e::COMPLETE && e.entry->getAnimationName() == "jump")
            state->setAnimation(0, "walk", true);
    });
    state->setAnimation(0, "jump", false);
    step(0.5f);
    ASSERT_NE(state->getCurrent(0), nullptr);
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "walk");
    // Walk was set while the 0.5 s frame was reporting events, so it starts from 0 and reaches its
    // 0.25 key here.
    step(0.25f);
    EXPECT_TRUE(logged("event walk step@25"));

    EXPECT_EQ(state->setAnimation(0, "swim", true), nullptr);
    EXPECT_EQ(state->addAnimation(0, "swim", true, 0), nullptr);
    // Entries set and replaced before ever being applied are disposed without mixing.
    TrackEntry* a = state->setAnimation(2, "jump", false);
    // The extra reference keeps the entry valid after the state disposes of it; the release at the
    // end balances it.
    a->retain();
    state->setAnimation(2, "walk", false);
    EXPECT_EQ(state->getCurrent(2)->getMixingFrom(), nullptr);
    a->release();
}

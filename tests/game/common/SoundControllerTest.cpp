/*
 * Drives the sound controller by table key and checks what each call leaves behind: the returned
 * id, the key's record, the files registered with KXUtils and the state in the audio engine. Time
 * moves only by stepping frames, so waits are chosen against the tone lengths of 0.5 s and 1.2 s
 * to show whether a sound ended by itself or was stopped. Most tests share the global controller
 * and rely on the fixture for a fresh start; the shutdown test makes its own. An id of -1 stands
 * for no sound.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/game/common/SoundControllerFixture.h"

#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace game_common_test {
namespace {

using Strings = std::vector<std::string>;

class SoundController : public SoundControllerFixture {};

// Five plays over three files wrap round to a, b, c, a, b. Clearing drops the record and with it
// the position in the list, so the next play is a and not c. The record holds the bare name,
// without folder or extension.
TEST_F(SoundController, OrderCyclesThroughTheFilesAndStartsAgainAfterASceneSwitch) {
    Strings played;
    for (int i = 0; i < 5; ++i) {
        Common::sound.play("Test:order");
        played.push_back(record("Test:order").fileName);
    }
    EXPECT_EQ(played, (Strings{"a", "b", "c", "a", "b"}));
    Common::sound.stopAndClearAll();
    Common::sound.play("Test:order");
    EXPECT_EQ(record("Test:order").fileName, "a");
}

// With two files the rule forces strict alternation. The first comparison is against an empty
// string and passes for either file. A row with a single file has nothing to alternate with, so it
// has to repeat.
TEST_F(SoundController, NoRepetitionRandomNeverRepeatsAFileAndOneFileAlwaysPlays) {
    std::string last;
    for (int i = 0; i < 20; ++i) {
        Common::sound.play("Test:pair");
        const std::string now = record("Test:pair").fileName;
        EXPECT_NE(now, last) << "play " << i;
        last = now;
        Common::sound.play("Test:one");
        EXPECT_EQ(record("Test:one").fileName, "a");
    }
}

TEST_F(SoundController, TheFirstPlayOfAllSchedulesTheTick) {
    auto* scheduler = director()->getScheduler();
    EXPECT_FALSE(Common::sound.isTickScheduled());
    EXPECT_FALSE(scheduler->isScheduled("MVAudioControllerT::tick", &Common::sound));
    EXPECT_EQ(Common::sound.play("Test:nothing"), -1); // the short form asks the table first
    EXPECT_FALSE(Common::sound.isTickScheduled());
    // The long form schedules the tick before it finds that the row is missing, so it fails with
    // -1 and still leaves the tick running.
    EXPECT_EQ(Common::sound.play("Test:nothing", 0.0f, 0.0f, false, nullptr, 1.0f), -1);
    EXPECT_TRUE(Common::sound.isTickScheduled());
    EXPECT_TRUE(scheduler->isScheduled("MVAudioControllerT::tick", &Common::sound));
}

TEST_F(SoundController, ADelayedPlayReturnsThePreviousIdAndStartsOnTheTickAfterTheDelay) {
    // The key has never sounded, so there is no previous id to return.
    EXPECT_EQ(Common::sound.play("Test:short", 0.0f, 1.5f, false, nullptr, 1.0f), -1);
    EXPECT_EQ(record("Test:short").state, ConParam::State_Waiting);
    EXPECT_FALSE(Common::sound.isPlaying("Test:short"));
    const double started = stepUntil([] { return record("Test:short").effectId != -1; });
    EXPECT_GE(started, 1.5 - 1e-3);
    // The sound may start up to 0.1 s after the delay, plus one frame and a rounding margin: about
    // 1.618 s at the latest.
    EXPECT_LE(started, 1.6 + 1.0 / 60.0 + 1e-3);
    const int first = record("Test:short").effectId;
    EXPECT_TRUE(sounding(first));
    EXPECT_EQ(record("Test:short").state, ConParam::State_Done);

    // While the next delayed play waits, the key answers for the sound started before.
    EXPECT_EQ(Common::sound.play("Test:short", 0.0f, 1.5f, false, nullptr, 1.0f), first);
    EXPECT_TRUE(Common::sound.isPlaying("Test:short"));
    // 0.6 s outlasts the 0.5 s tone but not the 1.5 s delay, so the record is still waiting, and
    // waiting alone does not count as playing.
    stepSeconds(0.6f);
    EXPECT_FALSE(Common::sound.isPlaying("Test:short"));
}

TEST_F(SoundController, ADurationCountsAsPlayingUntilTheTickStopsTheSound) {
    // 0.7 s is shorter than the 1.2 s file, so the end seen below comes from the tick and not from
    // the file running out.
    const int id = Common::sound.play("Test:long", 0.7f, 0.0f, false, nullptr, 1.0f);
    ASSERT_NE(id, -1);
    EXPECT_TRUE(sounding(id));
    EXPECT_EQ(record("Test:long").state, ConParam::State_Timed);
    const double stopped = stepUntil([] { return !Common::sound.isPlaying("Test:long"); });
    EXPECT_GE(stopped, 0.7);
    EXPECT_LE(stopped, 0.8 + 1.0 / 60.0 + 1e-3);
    EXPECT_EQ(record("Test:long").state, ConParam::State_Done);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(id));

    // A set duration counts as playing even after the file has ended.
    Common::sound.play("Test:short", 3.0f, 0.0f, false, nullptr, 1.0f);
    // 1 s lies past the end of the 0.5 s tone and well inside the 3 s duration.
    stepSeconds(1.0f);
    EXPECT_FALSE(sounding(record("Test:short").effectId));
    EXPECT_TRUE(Common::sound.isPlaying("Test:short"));
}

// Negative times behave like zero. The record is done at once because the tick has nothing left to
// start or stop, yet the key still counts as playing while its tone sounds.
TEST_F(SoundController, ZeroOrNegativeDelayAndDurationStartAtOnceAndLeaveNothingToDo) {
    const struct {
        float duration;
        float delay;
    } cases[] = {{0.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {-0.5f, -0.5f}};
    for (const auto& c : cases) {
        const int id = Common::sound.play("Test:short", c.duration, c.delay, false, nullptr, 1.0f);
        EXPECT_TRUE(sounding(id)) << c.duration << " " << c.delay;
        EXPECT_EQ(record("Test:short").state, ConParam::State_Done);
        EXPECT_TRUE(Common::sound.isPlaying("Test:short"));
    }
}

TEST_F(SoundController, AnExcludedKeySoundingOrTimedRefusesThePlay) {
    EXPECT_NE(Common::sound.play("Test:blocked"), -1); // excluded keys without a record do not block
    // Lets the 0.5 s tone of the first play end, so that it plays no part in the refusal below.
    stepSeconds(0.6f);
    Common::sound.play("Test:long", 5.0f, 0.0f, false, nullptr, 1.0f);
    stepSeconds(2.0f); // the file has ended; the set duration still runs
    EXPECT_EQ(Common::sound.play("Test:blocked"), -1);

    // A key that excludes itself does not start over itself.
    const int first = Common::sound.play("Test:self");
    EXPECT_NE(first, -1);
    // A refused play returns -1 instead of the running id and leaves the record with the first
    // sound.
    EXPECT_EQ(Common::sound.play("Test:self"), -1);
    EXPECT_EQ(record("Test:self").effectId, first);
    // Once the tone has ended the key no longer blocks itself.
    stepSeconds(0.6f);
    EXPECT_NE(Common::sound.play("Test:self"), -1);
}

// Rewriting the record would lose the id of a looping sound, which does not end by itself, so the
// old loop has to stop before the new one takes over. One-shot sounds run out on their own and may
// go on.
TEST_F(SoundController, ALoopedSoundIsStoppedWhenItsRecordIsRewritten) {
    const int loop = Common::sound.play("Test:loop");
    ASSERT_TRUE(sounding(loop));
    const int again = Common::sound.play("Test:loop");
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(loop));
    EXPECT_TRUE(sounding(again));
    // More than two lengths of the 1.2 s file, so a sound still playing here is really looping.
    stepSeconds(3.0f);
    EXPECT_TRUE(sounding(again));

    // One-shot sounds may overlap.
    const int once = Common::sound.play("Test:long");
    Common::sound.play("Test:long");
    EXPECT_TRUE(sounding(once));
}

// A volume of -1 selects the 0.6 set in the row, while 0.8 is used as given.
TEST_F(SoundController, BackgroundMusicTakesTheRowsVolumeForMinusOne) {
    Common::sound.playBackgroundMusic("Test:music", -1.0f);
    const int id = KXUtils::getBackgroundMusicId();
    ASSERT_NE(id, -1);
    EXPECT_FLOAT_EQ(audio()->getVolume(id), 0.6f);
    EXPECT_EQ(kxUtilsState().m_currentBGMusic, "sound/long.mp3");
    // Music is tracked by KXUtils through its own id and leaves no record in the controller.
    EXPECT_TRUE(Common::sound.getConParams().empty());
    KXUtils::stopBackgroundMusic();
    Common::sound.playBackgroundMusic("Test:music", 0.8f);
    EXPECT_FLOAT_EQ(audio()->getVolume(KXUtils::getBackgroundMusicId()), 0.8f);
    Common::sound.playBackgroundMusic("Test:nothing", 0.8f); // nothing happens
}

// The 10 s duration and the 1.2 s file would both outlast the test, so only the fade can end the
// sound. It takes 0.5 s: after 0.3 s the sound is quieter but still counts as playing, and after
// 0.7 s it is stopped, its record is done and the callback has run once.
TEST_F(SoundController, AFadeWithStopAtEndEndsTheRecordAndCallsBack) {
    const int id = Common::sound.play("Test:long", 10.0f, 0.0f, false, nullptr, 1.0f);
    int calls = 0;
    Common::sound.setVolumeFadeTo("Test:long", 0.5f, 0.0f, 0.0f, true, [&] { ++calls; });
    stepSeconds(0.3f);
    EXPECT_LT(audio()->getVolume(id), 1.0f);
    EXPECT_TRUE(Common::sound.isPlaying("Test:long"));
    stepSeconds(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record("Test:long").state, ConParam::State_Done);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(id));
    EXPECT_FALSE(Common::sound.isPlaying("Test:long"));
}

TEST_F(SoundController, ClearingKeepsTheListedRecordsAndFilesAndRegistersAfresh) {
    Common::sound.play("Test:short");
    Common::sound.play("Test:long");
    Common::sound.play("Test:order");
    // The list of keys to keep ends with nullptr, and a key without a record in it does no harm.
    Common::sound.clearAllExcept("Test:long", "Test:missing", nullptr);
    EXPECT_EQ(Common::sound.getConParams().size(), 1u);
    EXPECT_EQ(Common::sound.getConParams().count("Test:long"), 1u);
    EXPECT_EQ(kxUtilsState().m_effectVector, (Strings{"sound/long.mp3"}));
    // The set of registered files is emptied even for the kept key, so a later play registers its
    // file again.
    EXPECT_TRUE(Common::sound.getRegisteredFiles().empty());

    // The end mark alone keeps nothing.
    Common::sound.clearAllExcept(nullptr);
    EXPECT_TRUE(Common::sound.getConParams().empty());
    EXPECT_TRUE(kxUtilsState().m_effectVector.empty());
    Common::sound.play("Test:short");
    EXPECT_EQ(kxUtilsState().m_effectVector, (Strings{"sound/a.mp3"}));
    EXPECT_EQ(Common::sound.getRegisteredFiles().count("sound/a.mp3"), 1u);
}

// An unknown key gives -1, false or an empty path, depending on the call, and none of these calls
// may leave a record or a registered file behind.
TEST_F(SoundController, KeysTheTableLacksPlayNothingAndRegisterNothing) {
    EXPECT_EQ(Common::sound.play("Test:nothing"), -1);
    EXPECT_EQ(Common::sound.play("Test:nothing", 1.0f, 0.0f, false, nullptr, 1.0f), -1);
    EXPECT_FALSE(Common::sound.isPlaying("Test:nothing"));
    Common::sound.preloadOne("Test:nothing");
    EXPECT_EQ(Common::sound.getSoundFilePath("Test:nothing", nullptr), "");
    EXPECT_TRUE(Common::sound.getConParams().empty());
    EXPECT_TRUE(kxUtilsState().m_effectVector.empty());
}

TEST_F(SoundController, TheCommonGroupPreloadsEveryRowOfItsOwn) {
    testing_support::LogCapture log; // the group's files are not in this resource folder
    // This key begins with "Common" but lacks the colon after it, so a looser prefix match would
    // load it and make the count below differ.
    addRow("Commonly:x", "sound/a.mp3");
    Common::loadCommonEffect();
    std::size_t rows = 0;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    for (const auto& entry : Table::mapdata) rows += entry.first.rfind("Common:", 0) == 0 ? 1 : 0;
    // Guards against a table that failed to load, where the comparison of counts would mean
    // little.
    EXPECT_GT(rows, 50u);
    EXPECT_EQ(Common::sound.getConParams().size(), rows);
    for (const auto& entry : Common::sound.getConParams()) {
        EXPECT_EQ(entry.first.rfind("Common:", 0), 0u) << entry.first;
        // Preloading creates the records without starting a sound.
        EXPECT_EQ(entry.second->state, ConParam::State_New);
    }
    EXPECT_EQ(Common::sound.getRegisteredFiles().count(Table::find("Common:button")->files), 1u);
}

TEST_F(SoundController, ShutdownUnschedulesTheTickAndANewDirectorGetsItAgain) {
    // A controller of the test's own, so that shutting it down leaves the global one alone.
    auto* controller = new MVAudioControllerT<SoundTemplate>();
    controller->play("Test:short", 0.0f, 0.5f, false, nullptr, 1.0f);
    EXPECT_TRUE(director()->getScheduler()->isScheduled("MVAudioControllerT::tick", controller));
    controller->shutdown();
    EXPECT_FALSE(director()->getScheduler()->isScheduled("MVAudioControllerT::tick", controller));
    // The next call of director() has to build a new director with an empty scheduler, so the
    // controller must schedule its tick again instead of relying on the earlier one.
    engine::Director::destroyInstance();

    controller->play("Test:short", 0.0f, 0.5f, false, nullptr, 1.0f);
    EXPECT_TRUE(director()->getScheduler()->isScheduled("MVAudioControllerT::tick", controller));
    // Covers the 0.5 s delay and up to 0.1 s until the tick that starts the sound.
    stepSeconds(0.7f);
    EXPECT_NE(controller->getConParams().at("Test:short")->effectId, -1);
    controller->shutdown();
    engine::Director::destroyInstance();
    controller->release(); // after the director: the destructor leaves the scheduler alone
}

} // namespace
} // namespace game_common_test

/*
 * Checks volume fades, which run as timers on the scheduler and move a playing sound's volume a
 * little with each step. Starting a fade returns the timer's key, which is what breaks it off
 * later. The tests drive time by hand, mostly in steps of 0.25 s, and compare the volume after
 * each part. The first step of a fade only takes the volume it finds, so a fade of 1 s needs five
 * such steps and not four.
 */
#include "tests/framework/sound/SoundFixture.h"

#include "MVFramework/utils/KXUtilsTimer.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

namespace sound_test {
namespace {

// m_calls counts how often a fade has reported its end.
class KXUtilsFade : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        registerEffects();
    }
    // Fades are scheduled under their key with the shared utils timer as target, so both are
    // needed to find one.
    bool scheduled(const std::string& key) const {
        return director()->getScheduler()->isScheduled(key, KXUtils::getUtilsTimer());
    }
    // The callback holds a pointer to the fixture, so it must not run after the test has ended.
    std::function<void()> counter() {
        return [this] { ++m_calls; };
    }
    int m_calls = 0;
};

TEST_F(KXUtilsFade, StepsLinearlyFromTheVolumeOfItsFirstStepAndStopsAtTheEnd) {
    const int id = KXUtils::playEffect("button", true, 0.8f);
    const std::string key = KXUtils::setEffectVolumeFadeTo(id, 1.0f, 0.2f, 0.0f, true, counter());
    EXPECT_EQ(key, "_effectTimer1");
    EXPECT_TRUE(scheduled(key));
    audio()->setVolume(id, 0.9f); // before the first step: the fade starts from here

    // From 0.9 to 0.2 in 1 s is 0.175 less per step of 0.25 s: 0.9, 0.725, 0.55, 0.375. The fifth
    // step reaches the end, stops the sound, calls back and removes the timer.
    const float expected[] = {0.9f, 0.725f, 0.55f, 0.375f};
    for (float volume : expected) {
        step(1, 0.25f);
        EXPECT_NEAR(own(id), volume, 1e-5f);
        EXPECT_TRUE(KXUtils::isEffectPlaying(id));
        EXPECT_EQ(m_calls, 0);
    }
    step(1, 0.25f);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(id));
    EXPECT_EQ(m_calls, 1);
    EXPECT_FALSE(scheduled(key));
    // Four more steps show that the callback comes only once.
    step(4, 0.25f);
    EXPECT_EQ(m_calls, 1);
}

TEST_F(KXUtilsFade, StepsAreOrdinarySoundsScaledByTheFactor) {
    const int id = KXUtils::playEffect("button", true, 0.4f);
    audio()->setFactor(0.5f);
    KXUtils::setEffectVolumeFadeTo(id, 0.5f, 1.0f, 0.0f, false);
    step(1, 0.25f);
    step(1, 0.25f);
    // Halfway from 0.4 to 1.0 is 0.7. The fade works on the sound's own volume; the factor of 0.5
    // applies on top, so 0.35 is heard.
    EXPECT_NEAR(own(id), 0.7f, 1e-5f);
    EXPECT_NEAR(heard(id), 0.35f, 1e-5f);
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(own(id), 1.0f);
    EXPECT_TRUE(KXUtils::isEffectPlaying(id)); // no stop asked for
}

TEST_F(KXUtilsFade, ZeroDurationEndsOnTheFirstStepAndADelayWaits) {
    const int a = KXUtils::playEffect("button", true, 0.8f);
    KXUtils::setEffectVolumeFadeTo(a, 0.0f, 0.3f, 0.0f, false, counter());
    EXPECT_FLOAT_EQ(own(a), 0.8f); // never during the call
    step();
    EXPECT_FLOAT_EQ(own(a), 0.3f);
    EXPECT_EQ(m_calls, 1);

    const int b = KXUtils::playEffect("click", true, 0.8f);
    const std::string key = KXUtils::setEffectVolumeFadeTo(b, 1.0f, 0.0f, 2.0f, false, counter());
    // The first fade is over, but its number is not used again.
    EXPECT_EQ(key, "_effectTimer2");
    // The delay of 2 s takes eight steps: four here, three after the volume is changed to 0.6, and
    // the eighth starts the fade. Half of its 1 s later the volume is 0.3, and after two more
    // steps it is 0.
    step(4, 0.25f);
    audio()->setVolume(b, 0.6f);
    step(3, 0.25f);
    EXPECT_FLOAT_EQ(own(b), 0.6f); // 1.75 s: not started
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(own(b), 0.6f); // the first step takes the volume it finds
    step(2, 0.25f);
    EXPECT_NEAR(own(b), 0.3f, 1e-5f);
    step(2, 0.25f);
    EXPECT_FLOAT_EQ(own(b), 0.0f);
    EXPECT_EQ(m_calls, 2);
}

TEST_F(KXUtilsFade, BreakingLeavesTheVolumeAndNeverCallsBack) {
    const int id = KXUtils::playEffect("button", true, 1.0f);
    const std::string key = KXUtils::setEffectVolumeFadeTo(id, 1.0f, 0.0f, 0.0f, true, counter());
    step(3, 0.25f);
    const float reached = own(id);
    EXPECT_NEAR(reached, 0.5f, 1e-5f);
    // Neither an unknown key nor one that is not a fade's may disturb the fade; only the key
    // returned above ends it.
    KXUtils::breakEffectVolumeFade("_effectTimer99");
    KXUtils::breakEffectVolumeFade("_utilsTimerStart");
    KXUtils::breakEffectVolumeFade(key);
    // Two seconds, well past the fade's end. The volume stays at 0.5, and the stop asked for at
    // the start does not happen either.
    step(8, 0.25f);
    EXPECT_FLOAT_EQ(own(id), reached);
    EXPECT_TRUE(KXUtils::isEffectPlaying(id));
    EXPECT_EQ(m_calls, 0);
}

// Without a sound to change, the timer still runs its 0.5 s and calls back on the third step, so
// code waiting for the end is not left hanging. Other sounds keep their volume.
TEST_F(KXUtilsFade, AnUnknownIdRunsItsTimeAndStillCallsBack) {
    const int keep = KXUtils::playEffect("click", true, 0.5f);
    KXUtils::stopEffectFadeOut(999, 0.5f, 0.0f, counter());
    step(2, 0.25f);
    EXPECT_EQ(m_calls, 0);
    step(1, 0.25f);
    EXPECT_EQ(m_calls, 1);
    EXPECT_TRUE(KXUtils::isEffectPlaying(keep));
    EXPECT_FLOAT_EQ(own(keep), 0.5f);
}

// The stop at the end of the fade must also clear the music's state: the id goes back to -1, the
// file name to empty and the volume to 0.
TEST_F(KXUtilsFade, FadingTheMusicOutStopsItAndForgetsTheFile) {
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.8f);
    KXUtils::stopEffectFadeOut(music, 0.5f, 0.0f, counter());
    step(2, 0.25f);
    EXPECT_NEAR(own(music), 0.4f, 1e-5f);
    step(1, 0.25f);
    EXPECT_EQ(m_calls, 1);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(music));
    EXPECT_EQ(KXUtils::getBackgroundMusicId(), -1);
    EXPECT_EQ(kxUtilsState().m_currentBGMusic, "");
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.0f);
}

// Muting the effects sets their factor to 0, yet the music is heard at 0.4, halfway from 0.2 to
// 0.6.
TEST_F(KXUtilsFade, TheMusicFadesUnscaledAndStaysSilentWhileMuted) {
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.2f);
    KXUtils::setIsEffectMute(true); // the all-sounds factor is 0 now
    KXUtils::setEffectVolumeFadeTo(music, 0.5f, 0.6f, 0.0f, false);
    step(2, 0.25f);
    EXPECT_NEAR(heard(music), 0.4f, 1e-5f);
    EXPECT_NEAR(KXUtils::getBackgroundMusicVolume(), 0.4f, 1e-5f);
    step(1, 0.25f);
    EXPECT_NEAR(heard(music), 0.6f, 1e-5f);

    // While the music itself is muted, the fade goes on in the stored volume only. It reaches 1.0
    // unheard, and unmuting makes that new volume audible, not the one from before the fade.
    KXUtils::setIsBGMusicMute(true);
    KXUtils::setEffectVolumeFadeTo(music, 0.5f, 1.0f, 0.0f, false);
    step(3, 0.25f);
    EXPECT_FLOAT_EQ(heard(music), 0.0f);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 1.0f);
    KXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(heard(music), 1.0f);
}

} // namespace
} // namespace sound_test

/*
 * Runs the background-music calls of KXUtils against the virtual audio engine and compares what
 * the service reports with the engine's state, own volume and heard volume for the same sound id.
 * The fixture resets the service before each test, but within a test the steps build on one
 * another, so their order matters. Where the public calls show too little, the tests read the
 * fields behind kxUtilsState() directly.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/framework/sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace sound_test {
namespace {

class KXUtilsMusic : public SoundFixture {};

TEST_F(KXUtilsMusic, TheSameFileGoesOnUntouchedAndAnotherReplacesIt) {
    const int id = KXUtils::playBackgroundMusic("sound/music.mp3", 0.6f);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(audio()->getState(id) == State::PLAYING);
    EXPECT_FLOAT_EQ(heard(id), 0.6f);
    // Moves the track off its start, so that a restart by the repeated call below would show as a
    // position falling back.
    step(12);
    const double played = audio()->getCurrentTime(id);
    EXPECT_GT(played, 0.1);

    // The repeated call hands back the running id and drops the new volume: 0.2 is asked for, yet
    // both the track and the service stay at 0.6.
    EXPECT_EQ(KXUtils::playBackgroundMusic("sound/music.mp3", 0.2f), id);
    EXPECT_FLOAT_EQ(own(id), 0.6f);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.6f);
    EXPECT_DOUBLE_EQ(audio()->getCurrentTime(id), played);

    // Looped: still known well past its length, so the same call still changes nothing.
    stepSeconds(2.0f);
    EXPECT_EQ(KXUtils::playBackgroundMusic("sound/music.mp3", 0.2f), id);

    const int theme = KXUtils::playBackgroundMusic("sound/theme.mp3", 0.5f);
    EXPECT_NE(theme, id);
    EXPECT_TRUE(audio()->getState(id) == State::UNKNOWN);
    EXPECT_EQ(KXUtils::getBackgroundMusicId(), theme);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.5f);

    // The same file again once the engine has forgotten its id starts it anew.
    audio()->stop(theme);
    // The stop went straight to the engine, so the service still holds this name. A matching name
    // alone must not count as already playing.
    const int again = KXUtils::playBackgroundMusic("sound/theme.mp3", 0.4f);
    EXPECT_NE(again, theme);
    EXPECT_TRUE(audio()->getState(again) == State::PLAYING);
}

TEST_F(KXUtilsMusic, StopPauseResumeAndVolume) {
    const int id = KXUtils::playBackgroundMusic("sound/music.mp3", 1.0f);
    KXUtils::pauseBackgroundMusic();
    EXPECT_TRUE(audio()->getState(id) == State::PAUSED);
    KXUtils::resumeBackgroundMusic();
    EXPECT_TRUE(audio()->getState(id) == State::PLAYING);

    // The music volume is unscaled by the all-sounds factor.
    audio()->setAllVolumes(0.0f, -1);
    EXPECT_FLOAT_EQ(heard(id), 0.0f);
    // A scaled volume would be heard as 0.3 × 0 = 0, so hearing 0.3 shows that the factor is
    // bypassed.
    KXUtils::setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(heard(id), 0.3f);
    KXUtils::setIsBGMusicMute(true);
    KXUtils::setBackgroundMusicVolume(0.8f); // stored only
    EXPECT_FLOAT_EQ(heard(id), 0.0f);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.8f);
    // Unmuting applies 0.8, stored during the mute, and not the 0.3 heard before it.
    KXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(heard(id), 0.8f);

    KXUtils::stopBackgroundMusic();
    EXPECT_TRUE(audio()->getState(id) == State::UNKNOWN);
    EXPECT_EQ(KXUtils::getBackgroundMusicId(), -1);
    EXPECT_FALSE(kxUtilsState().m_bgMusicIsPlaying);
    EXPECT_EQ(kxUtilsState().m_currentBGMusic, "");
    KXUtils::pauseBackgroundMusic(); // nothing to pause
    // With the id at -1 there is no track to apply the volume to, but it is still remembered.
    KXUtils::setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(KXUtils::getBackgroundMusicVolume(), 0.5f);
}

TEST_F(KXUtilsMusic, MutedMusicStartsSilentAndUnmutingGivesTheVolumeAskedFor) {
    KXUtils::setIsBGMusicMute(true);
    const int id = KXUtils::playBackgroundMusic("sound/music.mp3", 0.7f);
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(heard(id), 0.0f);
    EXPECT_TRUE(audio()->getState(id) == State::PLAYING); // muting never stops the music
    KXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(heard(id), 0.7f);

    // Without music, the switch touches no sound.
    KXUtils::stopBackgroundMusic();
    const int effect = audio()->play(full("sound/click.mp3"), true, 0.4f);
    KXUtils::setIsBGMusicMute(true);
    KXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(heard(effect), 0.4f);
}

TEST_F(KXUtilsMusic, AFileThatCannotPlayKeepsItsNameAndIsTriedAgain) {
    EXPECT_EQ(KXUtils::playBackgroundMusic("sound/missing.mp3", 0.5f), -1);
    EXPECT_EQ(KXUtils::getBackgroundMusicId(), -1);
    // After the failure the name and the playing flag are set beside an id of -1, so the flag
    // alone does not prove that a track is sounding.
    EXPECT_EQ(kxUtilsState().m_currentBGMusic, "sound/missing.mp3");
    EXPECT_TRUE(kxUtilsState().m_bgMusicIsPlaying);
    KXUtils::setIsBGMusicMute(true);
    KXUtils::setIsBGMusicMute(false);
    KXUtils::resumeGameSound();
    // The remembered name does not block a second attempt, and the failed file does not keep a
    // good one from getting a valid id.
    EXPECT_EQ(KXUtils::playBackgroundMusic("sound/missing.mp3", 0.5f), -1);
    EXPECT_GT(KXUtils::playBackgroundMusic("sound/music.mp3", 0.5f), 0);
}

} // namespace
} // namespace sound_test

/*
 * Checks the music and effect mute switches: how they are stored, and how they act together with
 * new plays, silencing and pausing. Each switch is an integer in the user store with a cached copy
 * in kxUtilsState(). The cached copy answers until restart() sets it to -1, so a test that plants
 * a stored value must restart before the service sees it. Results are judged mainly by heard
 * volume, because a muted sound keeps playing.
 */
#include "tests/framework/sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace sound_test {
namespace {

class KXUtilsMute : public SoundFixture {
protected:
    // Reads the file on disk and not the store's values in memory, so a key found here has really
    // been written out.
    static std::string storeFile() {
        return files()->getStringFromFile(engine::UserDefault::getInstance()->getFilePath());
    }
};

TEST_F(KXUtilsMute, SwitchesAreFlushedAtOnceAndReadBackAfterARestart) {
    EXPECT_FALSE(KXUtils::getIsBGMusicMute());
    EXPECT_FALSE(KXUtils::getIsEffectMute());
    KXUtils::setIsBGMusicMute(true);
    EXPECT_NE(storeFile().find("isBGMusicMute"), std::string::npos);
    KXUtils::setIsEffectMute(true);
    EXPECT_NE(storeFile().find("isEffectMute"), std::string::npos);

    restart();
    EXPECT_TRUE(KXUtils::getIsBGMusicMute());
    EXPECT_TRUE(KXUtils::getIsEffectMute());

    // Only 1 means muted.
    engine::UserDefault::getInstance()->setIntegerForKey("isBGMusicMute", 2);
    // Without this the cached true from the earlier restart would answer, and the 2 would go
    // unread.
    restart();
    EXPECT_FALSE(KXUtils::getIsBGMusicMute());
}

TEST_F(KXUtilsMute, SettingTheValueTheSwitchHasWritesNothingAndChangesNoVolume) {
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.6f);
    KXUtils::setIsBGMusicMute(true);
    KXUtils::setIsEffectMute(true);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // 7 serves as a marker: a setter that wrote its switch again would replace it, since muted is
    // stored as 1.
    store->setIntegerForKey("isBGMusicMute", 7);
    store->setIntegerForKey("isEffectMute", 7);
    // Direct engine calls make both sounds audible while the switches are on. A setter that
    // applied its mute again would take them back to 0.
    audio()->setVolume(music, 0.9f, true);
    const int effect = audio()->play(full("sound/click.mp3"), true, 0.5f, true);

    KXUtils::setIsBGMusicMute(true);
    KXUtils::setIsEffectMute(true);
    EXPECT_EQ(store->getIntegerForKey("isBGMusicMute"), 7);
    EXPECT_EQ(store->getIntegerForKey("isEffectMute"), 7);
    EXPECT_FLOAT_EQ(heard(music), 0.9f);
    EXPECT_FLOAT_EQ(heard(effect), 0.5f);
}

TEST_F(KXUtilsMute, MutedEffectsAreSilentAndComeBackAtTheirOwnVolume) {
    registerEffects();
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.6f);
    KXUtils::setIsEffectMute(true);
    // An effect started under the mute still gets a valid id and keeps its own 0.7, so unmuting
    // alone makes it heard.
    const int effect = KXUtils::playEffect("button", true, 0.7f);
    ASSERT_GT(effect, 0);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);
    EXPECT_FLOAT_EQ(heard(music), 0.6f);
    KXUtils::setIsEffectMute(false);
    EXPECT_FLOAT_EQ(heard(effect), 0.7f);
    EXPECT_FLOAT_EQ(heard(music), 0.6f);
}

TEST_F(KXUtilsMute, ASwitchOnAtLaunchSilencesEffectsButTheForcedPlays) {
    engine::UserDefault::getInstance()->setIntegerForKey("isEffectMute", 1);
    restart();
    registerEffects();
    const int effect = KXUtils::playEffect("button", true, 0.7f);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);

    // The muted play leaves the factor at 0. With it back at 1, the forced play is heard at 1 ×
    // 0.7 = 0.7 although the switch is still on.
    audio()->setFactor(1.0f);
    const int forced = KXUtils::playEffectForce("click", true, 0.7f);
    EXPECT_FLOAT_EQ(heard(forced), 0.7f);
    // An unknown key still lowers the factor first.
    EXPECT_EQ(KXUtils::playEffect("nothing", false, 1.0f), -1);
    EXPECT_FLOAT_EQ(audio()->getFactor(), 0.0f);
}

TEST_F(KXUtilsMute, SilencingIsByVolumeAndResumingHonoursBothSwitches) {
    registerEffects();
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.6f);
    const int effect = KXUtils::playEffect("button", true, 0.8f);

    KXUtils::pauseGameSound();
    EXPECT_FLOAT_EQ(heard(music), 0.0f);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);
    EXPECT_TRUE(audio()->getState(music) == State::PLAYING);
    EXPECT_TRUE(audio()->getState(effect) == State::PLAYING);
    const int later = KXUtils::playEffect("click", true, 0.5f);
    EXPECT_FLOAT_EQ(heard(later), 0.0f);
    // Silencing reaches later effects but not a later music track, which starts at the 0.4 asked
    // for.
    const int theme = KXUtils::playBackgroundMusic("sound/theme.mp3", 0.4f);
    EXPECT_FLOAT_EQ(heard(theme), 0.4f);

    // Each effect returns at its own volume, 0.8 for the one started before the silence and 0.5
    // for the one started during it.
    KXUtils::resumeGameSound();
    EXPECT_FLOAT_EQ(heard(theme), 0.4f);
    EXPECT_FLOAT_EQ(heard(effect), 0.8f);
    EXPECT_FLOAT_EQ(heard(later), 0.5f);

    KXUtils::setIsBGMusicMute(true);
    KXUtils::setIsEffectMute(true);
    KXUtils::pauseGameSound();
    // With both switches on, resuming must restore nothing, or it would undo the mutes.
    KXUtils::resumeGameSound();
    EXPECT_FLOAT_EQ(heard(theme), 0.0f);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);
    EXPECT_FLOAT_EQ(heard(later), 0.0f);
}

TEST_F(KXUtilsMute, BackgroundPausesAndResumesEverySound) {
    registerEffects();
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 0.6f);
    const int effect = KXUtils::playEffect("button", true, 0.8f);
    const int paused = KXUtils::playEffect("click", true, 0.8f);
    KXUtils::pauseEffect(paused);
    KXUtils::pauseSound3x();
    for (int id : {music, effect, paused}) EXPECT_TRUE(KXUtils::isEffectPaused(id)) << id;
    // The effect paused singly beforehand starts again too: resuming makes no difference between
    // it and the sounds paused by pauseSound3x.
    KXUtils::resumeSound();
    for (int id : {music, effect, paused}) EXPECT_TRUE(KXUtils::isEffectPlaying(id)) << id;
}

} // namespace
} // namespace sound_test

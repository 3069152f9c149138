/*
 * Checks how sound effects are registered under keys, preloaded, played, released and stopped
 * through KXUtils. Registration fills two parallel lists, one of keys and one of file names, and
 * the tests compare both lists with what the audio engine has loaded. Playing gives an id, which
 * the later calls use to ask for a sound's state or to pause, resume or stop it. Background music
 * runs through the same engine with an id of its own, and the calls that act on all effects must
 * leave it alone.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/framework/sound/SoundFixture.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sound_test {
namespace {

using Strings = std::vector<std::string>;

class KXUtilsEffects : public SoundFixture {};

// A plain text rule that needs no audio, hence no fixture. Only the last dot after the last slash
// cuts off the ending: "a/b.c.mp3" keeps "b.c", and the dot in "dir.v2/readme" belongs to the
// folder. A path that ends in a slash gives an empty key.
TEST(KXUtilsEffectKey, IsTheBaseNameAfterTheLastSlash) {
    const struct {
        const char* path;
        const char* key;
    } rows[] = {
        {"sound/button.mp3", "button"},   {"sound/P003_009_1.mp3", "P003_009_1"}, {"button.mp3", "button"},
        {"sound/button", "button"},       {"a/b.c.mp3", "b.c"},                   {"dir.v2/readme", "readme"},
        {"sound/", ""},                   {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(KXUtils::getEffectKeyByFileName(row.path), row.key) << row.path;
}

// A missing file leaves a warning with its name, and both lists stay empty. Playing its key
// therefore finds no entry and gives -1.
TEST_F(KXUtilsEffects, AMissingFileIsWarnedOfAndNotRegistered) {
    testing_support::LogCapture log;
    KXUtils::addEffect("sound/missing.mp3");
    EXPECT_TRUE(log.warns("sound/missing.mp3"));
    KXUtils::playBackgroundMusic("sound/missing_music.mp3", 1.0f);
    EXPECT_TRUE(log.warns("sound/missing_music.mp3"));
    EXPECT_TRUE(kxUtilsState().m_effectVector.empty());
    EXPECT_TRUE(kxUtilsState().m_effectKeyVector.empty());
    EXPECT_EQ(KXUtils::playEffect("missing"), -1);
}

// addEffect() appends without looking, while addEffectOnce() skips what is already there. Of the
// six calls, the third and the fifth add nothing, which leaves four entries; the two lists must
// stay equally long and in the same order.
TEST_F(KXUtilsEffects, RegisteringPreloadsAndTwiceGivesTwoEntriesUnlessOnce) {
    KXUtils::addEffect("sound/button.mp3");
    KXUtils::addEffect("sound/button.mp3");
    KXUtils::addEffectOnce("sound/button.mp3");
    KXUtils::addEffectOnce("sound/click.mp3");
    KXUtils::addEffectOnce("sound/click.mp3");
    KXUtils::addEffect("own key", "sound/music.mp3");
    EXPECT_EQ(kxUtilsState().m_effectKeyVector, (Strings{"button", "button", "click", "own key"}));
    EXPECT_EQ(kxUtilsState().m_effectVector,
              (Strings{"sound/button.mp3", "sound/button.mp3", "sound/click.mp3", "sound/music.mp3"}));
    // With two entries for one key, the first one counts, so "button" is 0 and "click" comes after
    // both at 2. "music" is unknown because that file was registered under "own key".
    EXPECT_EQ(KXUtils::getEffectIndexByKey("button"), 0);
    EXPECT_EQ(KXUtils::getEffectIndexByKey("click"), 2);
    EXPECT_EQ(KXUtils::getEffectIndexByKey("music"), -1);
    EXPECT_EQ(KXUtils::getEffectFileNameByKey("own key"), "sound/music.mp3");
    EXPECT_EQ(KXUtils::getEffectFileNameByKey("nothing"), "");

    // Preloading goes on in the background, so the cache can only be asked once it has finished.
    audio()->waitForPreloads();
    EXPECT_TRUE(audio()->isCached(full("sound/button.mp3")));
    EXPECT_TRUE(audio()->isCached(full("sound/click.mp3")));
}

// Both lists must shrink together, or keys would point to the wrong files. Here entries 1 and 2
// go, and "theme" moves from index 3 to index 1.
TEST_F(KXUtilsEffects, ClearingKeepsTheListedFilesLoadedAndInOrder) {
    KXUtils::addEffect("sound/button.mp3");
    KXUtils::addEffect("sound/click.mp3");
    KXUtils::addEffect("sound/music.mp3");
    KXUtils::addEffect("sound/theme.mp3");
    audio()->waitForPreloads();
    // Looped, so that the sound cannot simply run out before the check that clearing has ended it.
    const int clicking = KXUtils::playEffect("click", true);

    // "sound/none.mp3" was never registered; naming it neither adds an entry nor disturbs the
    // others.
    KXUtils::clearAllEffectExcept({"sound/button.mp3", "sound/theme.mp3", "sound/none.mp3"});
    EXPECT_EQ(kxUtilsState().m_effectKeyVector, (Strings{"button", "theme"}));
    EXPECT_EQ(kxUtilsState().m_effectVector, (Strings{"sound/button.mp3", "sound/theme.mp3"}));
    EXPECT_TRUE(audio()->isCached(full("sound/button.mp3")));
    EXPECT_TRUE(audio()->isCached(full("sound/theme.mp3")));
    EXPECT_FALSE(audio()->isCached(full("sound/click.mp3")));
    EXPECT_FALSE(audio()->isCached(full("sound/music.mp3")));
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(clicking)); // uncaching stops its sounds

    KXUtils::clearAllEffectExcept({"sound/theme.mp3"});
    EXPECT_EQ(kxUtilsState().m_effectVector, (Strings{"sound/theme.mp3"}));
    EXPECT_TRUE(audio()->isCached(full("sound/theme.mp3")));
    KXUtils::clearAllEffect();
    EXPECT_TRUE(kxUtilsState().m_effectVector.empty());
    EXPECT_TRUE(kxUtilsState().m_effectKeyVector.empty());
    EXPECT_FALSE(audio()->isCached(full("sound/theme.mp3")));
}

// Release frees the loaded data, by key or by file name, but leaves both lists alone. That is why
// "button" can still be played by key, and playing it puts the file back into the cache. An
// unknown key changes nothing.
TEST_F(KXUtilsEffects, ReleasingUnloadsButKeepsTheEntrySoTheNextPlayLoadsAgain) {
    registerEffects();
    audio()->waitForPreloads();
    KXUtils::releaseEffectByKey("button");
    KXUtils::releaseEffect("sound/click.mp3");
    KXUtils::releaseEffectByKey("nothing");
    EXPECT_FALSE(audio()->isCached(full("sound/button.mp3")));
    EXPECT_FALSE(audio()->isCached(full("sound/click.mp3")));
    EXPECT_EQ(kxUtilsState().m_effectKeyVector, (Strings{"button", "click"}));
    EXPECT_GT(KXUtils::playEffect("button"), 0);
    EXPECT_TRUE(audio()->isCached(full("sound/button.mp3")));
}

TEST_F(KXUtilsEffects, PlayByKeyOrIndexOnceOrLooped) {
    registerEffects();
    // Two effects are registered, so 0 and 1 are the valid indexes. -1 and 2 lie just outside on
    // either side and must give -1 instead of reading past the list.
    EXPECT_EQ(KXUtils::playEffectByIndex(-1), -1);
    EXPECT_EQ(KXUtils::playEffectByIndex(2), -1);
    EXPECT_EQ(KXUtils::playEffectForceByIndex(2), -1);
    const int once = KXUtils::playEffectByIndex(0, false, 0.5f);
    const int looped = KXUtils::playEffect("click", true, 0.25f);
    ASSERT_GT(once, 0);
    ASSERT_GT(looped, 0);
    EXPECT_FLOAT_EQ(heard(once), 0.5f);
    EXPECT_FLOAT_EQ(heard(looped), 0.25f);
    // At 0.6 s the single sound has ended and its id is no longer known as playing or paused,
    // while the looped one has started over.
    stepSeconds(0.6f); // the tones last 0.5 s
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(once));
    EXPECT_TRUE(KXUtils::isEffectPlaying(looped));
}

// Runs three looped effects beside the music; "button" plays twice, so a and c show that ids tell
// apart two sounds of one file. Looping keeps them from ending by themselves between the checks.
TEST_F(KXUtilsEffects, StatesAndTheStopPauseResumeFamiliesSpareTheMusic) {
    registerEffects();
    const int music = KXUtils::playBackgroundMusic("sound/music.mp3", 1.0f);
    const int a = KXUtils::playEffect("button", true);
    const int b = KXUtils::playEffect("click", true);
    const int c = KXUtils::playEffect("button", true);

    KXUtils::pauseEffect(a);
    EXPECT_TRUE(KXUtils::isEffectPaused(a));
    EXPECT_FALSE(KXUtils::isEffectPlaying(a));
    EXPECT_TRUE(KXUtils::isEffectPlayingOrPaused(a));
    KXUtils::resumeEffect(a);
    EXPECT_TRUE(KXUtils::isEffectPlaying(a));

    KXUtils::pauseAllEffect();
    EXPECT_TRUE(KXUtils::isEffectPaused(a) && KXUtils::isEffectPaused(b) && KXUtils::isEffectPaused(c));
    EXPECT_TRUE(KXUtils::isEffectPlaying(music));
    // The music is paused by its own call first. Resuming the effects must not wake it, so it has
    // to be still paused afterwards.
    KXUtils::pauseBackgroundMusic();
    KXUtils::resumeAllEffect();
    EXPECT_TRUE(KXUtils::isEffectPlaying(a) && KXUtils::isEffectPlaying(b) && KXUtils::isEffectPlaying(c));
    EXPECT_TRUE(KXUtils::isEffectPaused(music));
    KXUtils::resumeBackgroundMusic();

    // The list names the ids to keep. b is the only effect not on it and ends, while the music
    // plays on although it is not listed either.
    KXUtils::stopAllEffectExcept({a, c});
    EXPECT_TRUE(KXUtils::isEffectPlaying(a) && KXUtils::isEffectPlaying(c) && KXUtils::isEffectPlaying(music));
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(b));
    KXUtils::stopEffect(c);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(c));
    KXUtils::stopAllEffect();
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(a));
    EXPECT_TRUE(KXUtils::isEffectPlaying(music));

    // Without music, an empty list and the plain stop both end everything.
    KXUtils::stopBackgroundMusic();
    const int d = KXUtils::playEffect("button", true);
    KXUtils::stopAllEffectExcept({});
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(d));
    const int e = KXUtils::playEffect("click", true);
    KXUtils::stopAllEffect();
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(e));

    // None of these ids belongs to a sound. Stopping or pausing them must do nothing, and each
    // question about their state is answered with false.
    for (int unknown : {-1, 0, 999}) {
        KXUtils::stopEffect(unknown);
        KXUtils::pauseEffect(unknown);
        EXPECT_FALSE(KXUtils::isEffectPlaying(unknown));
        EXPECT_FALSE(KXUtils::isEffectPaused(unknown));
        EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(unknown));
    }
}

} // namespace
} // namespace sound_test

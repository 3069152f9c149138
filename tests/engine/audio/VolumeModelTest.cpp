/*
 * Pins how a sound's own volume, the shared factor and the volume heard depend on each other. The
 * heard volume is worked out when play(), setVolume() or setAllVolumes() runs: own volume times
 * factor, or own volume alone if the music flag is passed. Changing the factor by itself leaves
 * playing sounds as they are. Some checks also ask the virtual backend, to see that the result
 * reaches the output.
 */
#include "AudioTest.h"

#include "engine/audio/VirtualAudioBackend.h"

#include <cmath>
#include <limits>

namespace {

using VolumeModelTest = AudioTest;

TEST_F(VolumeModelTest, FactorIsTakenWhenAVolumeIsSetNotLive) {
    m_audio->setFactor(0.5f);
    const int id = m_audio->play(shortTone(), true, 0.8f);
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(m_audio->getVolume(id), 0.8f);
    // 0.8 times the factor 0.5 is 0.4, while the own volume stays as asked.
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.4f);

    m_audio->setFactor(1.0f); // later plays and sets only
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.4f);
    m_audio->setVolume(id, 0.6f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.6f);

    m_audio->setFactor(0.25f);
    // Setting the same own volume again is not a no-op: it picks up the new factor, 0.6 * 0.25 =
    // 0.15.
    m_audio->setVolume(id, 0.6f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.15f);
    EXPECT_FLOAT_EQ(m_audio->getVolume(id), 0.6f);
}

TEST_F(VolumeModelTest, MusicFlagBypassesTheFactor) {
    m_audio->setFactor(0.0f);
    // The last argument is the music flag, so a factor of 0 silences only the effect.
    const int music = m_audio->play(longTone(), true, 0.7f, true);
    const int effect = m_audio->play(shortTone(), true, 0.7f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(music), 0.7f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(effect), 0.0f);
    EXPECT_FLOAT_EQ(m_audio->getVolume(effect), 0.7f);

    m_audio->setVolume(music, 0.5f, true);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(music), 0.5f);
    m_audio->setVolume(music, 0.5f, false); // the flag is per call
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(music), 0.0f);
    m_audio->setVolume(effect, 0.3f, true);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(effect), 0.3f);
}

TEST_F(VolumeModelTest, SetAllVolumesRescalesAllButTheException) {
    const int music = m_audio->play(longTone(), true, 0.6f, true);
    const int a = m_audio->play(shortTone(), true, 0.8f);
    const int b = m_audio->play(shortTone(), true, 0.4f);

    // The factor is stored as well as applied, so the sound played afterwards starts at 1.0 * 0.5.
    // The excepted sound keeps its heard 0.6.
    m_audio->setAllVolumes(0.5f, music);
    EXPECT_FLOAT_EQ(m_audio->getFactor(), 0.5f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(music), 0.6f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(a), 0.4f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(b), 0.2f);
    EXPECT_FLOAT_EQ(m_audio->getVolume(a), 0.8f);
    const int later = m_audio->play(shortTone(), true, 1.0f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(later), 0.5f);

    // No exception: music played with the flag is scaled too, and the backend hears what the model says.
    m_audio->setAllVolumes(0.0f, -1);
    for (int id : {music, a, b, later}) {
        EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.0f) << id;
        EXPECT_FLOAT_EQ(m_audio->virtualBackend()->heardVolume(id), 0.0f) << id;
    }
    // Heard volumes are rebuilt from the own volumes, 0.6 and 0.4, so silencing must not overwrite
    // those. The exception, a, is left at the 0.0 of the call before, although the factor is now
    // 1.
    m_audio->setAllVolumes(1.0f, a);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(music), 0.6f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(a), 0.0f);
    EXPECT_FLOAT_EQ(m_audio->virtualBackend()->heardVolume(b), 0.4f);
}

TEST_F(VolumeModelTest, VolumesAndFactorAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float in; float own; };
    // NaN compares false with everything, so a plain pair of range checks would let it through; it
    // has to come out as 0.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.3f, 0.0f}, Case{nan, 0.0f}, Case{0.25f, 0.25f}}) {
        const int id = m_audio->play(shortTone(), true, c.in);
        EXPECT_FLOAT_EQ(m_audio->getVolume(id), c.own) << c.in;
        // Moves the volume away from what play() left, so the next line proves that setVolume()
        // clamps by itself.
        m_audio->setVolume(id, 0.5f);
        m_audio->setVolume(id, c.in);
        EXPECT_FLOAT_EQ(m_audio->getVolume(id), c.own) << c.in;
        EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), c.own) << c.in;
    }
    const int id = m_audio->play(shortTone(), true, 0.5f);
    // The factor is clamped to 1 before use, so 0.5 stays 0.5 and does not become 1.0.
    m_audio->setAllVolumes(2.0f);
    EXPECT_FLOAT_EQ(m_audio->getFactor(), 1.0f);
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.5f);
    m_audio->setAllVolumes(-1.0f);
    EXPECT_FLOAT_EQ(m_audio->getFactor(), 0.0f);
    m_audio->setFactor(3.0f);
    EXPECT_FLOAT_EQ(m_audio->getFactor(), 1.0f);
}

TEST_F(VolumeModelTest, UnknownIdsReadZeroAndAreIgnored) {
    const int id = m_audio->play(shortTone(), true, 0.5f);
    // Covers a negative id, zero and an id this test was never given; none of the calls may
    // disturb the sound that is playing.
    for (int unknown : {-1, 0, id + 1}) {
        m_audio->setVolume(unknown, 0.9f);
        m_audio->pause(unknown);
        m_audio->resume(unknown);
        m_audio->stop(unknown);
        EXPECT_FLOAT_EQ(m_audio->getVolume(unknown), 0.0f);
        EXPECT_EQ(m_audio->getState(unknown), State::UNKNOWN);
    }
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);
    m_audio->stop(id);
    // Once stopped, an id reads like one that never existed.
    EXPECT_FLOAT_EQ(m_audio->getVolume(id), 0.0f);
}

} // namespace

/*
 * Runs the audio object against its SDL backend, first on SDL's dummy driver, which needs no sound
 * hardware, then with a driver name that cannot be opened. SDL reads the driver name from the
 * environment, so it must be set before useSdlBackend() is called. In the second case playing must
 * go on through the virtual backend.
 */
#include "AudioTest.h"

#include "tests/support/LogCapture.h"

#include <cstdlib>

namespace {

using SdlBackendTest = AudioTest;

TEST_F(SdlBackendTest, PlaysThroughTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(m_audio->useSdlBackend());
    EXPECT_FALSE(m_audio->isVirtual());
    EXPECT_EQ(m_audio->virtualBackend(), nullptr);

    const int id = m_audio->play(shortTone(), true, 0.5f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);
    EXPECT_NEAR(m_audio->getDuration(id), 0.5, 0.005);
    m_audio->setAllVolumes(0.5f);
    // Own volume 0.5 times the factor 0.5 set for all sounds gives 0.25.
    EXPECT_FLOAT_EQ(m_audio->getHeardVolume(id), 0.25f);
    m_audio->pause(id);
    m_audio->update(kFrame);
    EXPECT_EQ(m_audio->getState(id), State::PAUSED);
    m_audio->resume(id);
    m_audio->update(kFrame);
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);

    // More sounds than the first channel pool holds.
    std::vector<int> many;
    for (int i = 0; i < 40; ++i) many.push_back(m_audio->play(longTone(), true));
    for (int other : many) EXPECT_EQ(m_audio->getState(other), State::PLAYING);
    m_audio->stopAllExcept(id);
    EXPECT_EQ(m_audio->getState(many.back()), State::UNKNOWN);

    m_audio->stop(id);
    EXPECT_EQ(m_audio->getState(id), State::UNKNOWN);
    // An update after the stop must not bring the id back.
    m_audio->update(kFrame);
    EXPECT_EQ(m_audio->getState(id), State::UNKNOWN);
    // A file that cannot be decoded gives -1, not an id.
    EXPECT_EQ(m_audio->play(data("damaged.mp3")), -1);
}

TEST_F(SdlBackendTest, StaysVirtualWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing_support::LogCapture log;
    EXPECT_FALSE(m_audio->useSdlBackend());
    // The fallback is reported once, not once per later call.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("AudioEngine: "));
    EXPECT_TRUE(m_audio->isVirtual());
    const int id = m_audio->play(shortTone());
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);
}

} // namespace

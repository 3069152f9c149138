#pragma once

#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>

// A fresh audio engine on the virtual backend for every test.
class AudioTest : public ::testing::Test {
protected:
    using State = engine::AudioEngine::State_e;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::AudioEngine::destroyInstance();
        m_audio = engine::AudioEngine::getInstance();
    }
    void TearDown() override { engine::AudioEngine::destroyInstance(); }

    static std::string data(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/engine/audio/data/" + name; }
    static std::string shortTone() { return data("tone_0_5s.mp3"); } // 0.5 s, mono, 22050 Hz
    static std::string longTone() { return data("tone_1_2s.mp3"); }  // 1.2 s, stereo, 32000 Hz

    // Steps whole frames until at least the given time has passed; returns the frames stepped.
    int step(double seconds, float dt = kFrame) {
        int frames = 0;
        for (double t = 0.0; t + 1e-9 < seconds; t += dt, ++frames) m_audio->update(dt);
        return frames;
    }

    engine::AudioEngine* m_audio = nullptr;
};

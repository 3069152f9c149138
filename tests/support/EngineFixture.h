#pragma once

#include "engine/platform/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Starts a fresh engine on the virtual clock with a temporary writable folder, and ends it after the test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps n frames of dt seconds each.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps frames of 1/60 s until `seconds` have passed.
    void stepSeconds(float seconds);

    engine::Director* director() const { return engine::Director::getInstance(); }
    const std::string& writablePath() const { return m_writablePath; }

private:
    std::string m_writablePath;
};

// A fresh temporary folder (ends in "/").
std::string makeTempFolder(const std::string& prefix);
// Removes a folder and what it holds.
void removeFolder(const std::string& path);

} // namespace testing_support

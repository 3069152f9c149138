#pragma once

#include "engine/base/Clock.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"

#include <cmath>

namespace testing_support {

// The framework's set-up over GL on Mesa, on the virtual clock: it starts at 10 s for each test and only
// stepped frames move it; real time comes back after the test.
class SteppedGLFixture : public FrameworkFixture<GLFixture> {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
    }

    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::Clock::useVirtual(false);
    }

    void step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(dt);
    }
    // Frames of 1/60 s until `time` seconds have passed.
    void stepSeconds(float time) { step(static_cast<int>(std::lround(time / FRAME))); }
    // The virtual clock in seconds.
    static double seconds() { return static_cast<double>(engine::Clock::microsecond()) / 1e6; }
};

} // namespace testing_support

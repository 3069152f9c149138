#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/common/GameNumber.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingJavaSide.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace loading_test {

// The scenes the switch tests go to. Every number but 8 is registered once per program (2 without a
// preloader); what a scene's preloader does and whether its factory fails is set per test.
struct TestScenes {
    // Runs as the scene's preloader; empty: a preloader that queues nothing.
    static std::map<GameNumber, std::function<void()>> s_preloaders;
    static std::map<GameNumber, bool> s_failing;
    // KXUtils::millisecond of every build, per number.
    static std::map<GameNumber, std::vector<std::int64_t>> s_builds;
    // The last root built, held for the test.
    static engine::RefPtr<engine::Node> s_lastBuilt;

    static void registerAll();
    static void reset();
    // The scene's root: a layer named "scene_<number>".
    static engine::Node* build(GameNumber number);
};

// A director with a view of the design's aspect (small frames; the design size 1663×768), the virtual
// clock, the built resources, a recording Java side and a log capture. The switch's process-wide state
// is reset around every test.
class LoadingFixture : public testing_support::GLFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps one frame of 1/60 s, with the texture cache's deliveries.
    void frame();
    void stepSeconds(float seconds);
    // Steps until done() holds; false after maxSeconds.
    bool stepUntil(const std::function<bool()>& done, float maxSeconds = 60.0f);
    // The name of the running scene's first child ("" when none), looking through a running transition.
    std::string runningSceneName() const;

    testing_support::LogCapture m_log;
    std::unique_ptr<testing_support::RecordingJavaSide> m_java;
};

// A preloader whose requests are announced now and complete after the given seconds each.
std::function<void()> timedRequests(std::vector<float> completions);

} // namespace loading_test

#pragma once

#include "game/common/Common.h"
#include "game/common/TNUtils.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace widgets_dialogs_test {

// GL on Mesa for the pictures, the virtual clock, a running scene in a window of the game's design size
// (frames are stepped, not drawn), the recording Java side with the bridge started, the real sound table
// over a fresh virtual audio engine, and the search path: the test's own "res/" folder first, then the
// built resource folder.
class DialogWidgetFixture : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    static constexpr float WIN_W = 1663, WIN_H = 768;
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        MVToolbar::s_backKeyEnabled = true;
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        files()->setWritablePath(tempPath(""));
        kxUtilsState().m_started = true;
        kxUtilsState().m_adsLastPosY = -1;
        engine::AudioEngine::destroyInstance();
        ConfigPlatformQueries::resetQueries();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();

        makeResourceFolder({"game", "game/json"});
        useSearchPaths({m_resources, RESOURCE_DIR "/"});
        director()->setFrameSize(engine::Size(WIN_W, WIN_H));
        director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
        SoundTemplate::InitData();
        runFreshScene();
    }

    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        TNUtils::s_clickTimes.clear();
        ConfigDataTemplate<SoundTemplate>::Release();
        FrameworkFixture::TearDown();
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        ConfigLanguageSetting::release();
        ConfigPlatformQueries::resetQueries();
        engine::Clock::useVirtual(false);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(FRAME);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / FRAME))); }
    static double now() { return static_cast<double>(engine::Clock::microsecond()) / 1e6; }
    // Steps frames until the condition holds (at most limit seconds); the seconds it took, or -1.
    double secondsUntil(const std::function<bool()>& condition, double limit = 2.0) {
        const double start = now();
        while (!condition()) {
            if (now() - start > limit) return -1;
            step();
        }
        return now() - start;
    }

    static void backKey() {
        engine::EventKeyboard event(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }

    // A layout file in the test's resource folder: a root layer of the window's size with the given
    // children (node objects of the newer format, joined by commas).
    void writeLayout(const std::string& name, const std::string& children) {
        std::ofstream(m_resources + "game/json/" + name)
            << R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "Layer",
               "Size": {"X": 1663, "Y": 768}, "Children": [)"
            << children << "]}}}}";
    }
    // A sprite node of the layout format.
    static std::string spriteNode(const std::string& name, const std::string& file, float x, float y,
                                  const std::string& children = "") {
        return R"({"ctype": "SpriteObjectData", "Name": ")" + name + R"(", "Position": {"X": )" + std::to_string(x) +
               R"(, "Y": )" + std::to_string(y) + R"(}, "AnchorPoint": {"ScaleX": 0, "ScaleY": 0},
               "FileData": {"Type": "Normal", "Path": ")" + file + R"("}, "Children": [)" + children + "]}";
    }
    // A panel node of the layout format, placed by its bottom-left corner.
    static std::string panelNode(const std::string& name, float x, float y, float w, float h) {
        return R"({"ctype": "PanelObjectData", "Name": ")" + name + R"(", "Position": {"X": )" + std::to_string(x) +
               R"(, "Y": )" + std::to_string(y) + R"(}, "AnchorPoint": {"ScaleX": 0, "ScaleY": 0}, "Size": {"X": )" +
               std::to_string(w) + R"(, "Y": )" + std::to_string(h) +
               R"(}, "ComboBoxIndex": 1, "SingleColor": {"R": 9, "G": 9, "B": 9}, "BackColorAlpha": 255})";
    }

    // The sound controller's record of a key; null when it has none.
    static const ConParam* soundRecord(const std::string& key) {
        const auto& records = Common::sound.getConParams();
        auto it = records.find(key);
        return it == records.end() ? nullptr : it->second.get();
    }

    testing_support::RecordingJavaSide m_java;
};

} // namespace widgets_dialogs_test

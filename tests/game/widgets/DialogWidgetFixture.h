#pragma once

#include "game/common/Common.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/utils/KXUtilsState.h"
#include "tests/support/DialogKitFixture.h"
#include "tests/support/GameSoundFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace widgets_dialogs_test {

// The dialog kit's stepped GL (Java side, key guards, writable folder) with the bridge started and the
// game's sound world over the real sound table, a running scene in a window of the game's design size
// (frames are stepped, not drawn), and the search path: the test's own "res/" folder first, then the built
// resource folder.
class DialogWidgetFixture : public testing_support::GameSoundFixture<testing_support::DialogKitFixture> {
protected:
    static constexpr float WIN_W = 1663, WIN_H = 768;

    void SetUp() override {
        GameSoundFixture::SetUp();
        if (HasFatalFailure()) return;
        kxUtilsState().m_started = true;
        kxUtilsState().m_adsLastPosY = -1;
        makeResourceFolder({"game", "game/json"});
        useSearchPaths({m_resources, RESOURCE_DIR "/"});
        setWindow(WIN_W, WIN_H);
        SoundTemplate::InitData();
        runFreshScene();
    }

    // The virtual clock in seconds, as these tests name it.
    static double now() { return seconds(); }
    // Steps frames until the condition holds (at most limit seconds); the seconds it took, or -1.
    double secondsUntil(const std::function<bool()>& condition, double limit = 2.0) {
        const double start = seconds();
        while (!condition()) {
            if (seconds() - start > limit) return -1;
            step();
        }
        return seconds() - start;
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
};

} // namespace widgets_dialogs_test

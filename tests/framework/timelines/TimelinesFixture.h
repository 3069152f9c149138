#pragma once

#include "MVFramework/layout/KXJson.h"
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"
#include "MVFramework/layout/timeline/KXTimelinePlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/Timeline.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace timelines_test {

inline std::unique_ptr<Json> parse(const std::string& text) {
    return std::unique_ptr<Json>(KXJson::parse(std::vector<std::uint8_t>(text.begin(), text.end())));
}

// A scene object with a timeline of duration frames and the given timelines and ranges (JSON bodies).
inline std::string sceneText(int duration, const std::string& timelines, const std::string& ranges = "",
                             float speed = 1.0f) {
    return R"({"Animation":{"Duration":)" + std::to_string(duration) + R"(,"Speed":)" + std::to_string(speed) +
           R"(,"Timelines":[)" + timelines + R"(]},"AnimationList":[)" + ranges + "]}";
}

// Position keys of tag from x0 at frame 0 to x1 at frame end.
inline std::string moveX(int tag, float x0, int end, float x1) {
    return R"({"ActionTag":)" + std::to_string(tag) + R"(,"Property":"Position","Frames":[{"FrameIndex":0,"X":)" +
           std::to_string(x0) + R"(},{"FrameIndex":)" + std::to_string(end) + R"(,"X":)" + std::to_string(x1) +
           "}]}";
}

// A running scene holding an empty layout whose children carry action tags 1 and 2.
class TimelinesFixture : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        runFreshScene();
        m_layout = KXLayerJson2x::create();
        m_scene->addChild(m_layout);
        m_first = tagged(m_layout, 1);
        m_second = tagged(m_layout, 2);
    }
    void TearDown() override {
        m_player.reset();
        FrameworkFixture::TearDown();
    }

    static engine::Node* tagged(engine::Node* parent, int tag) {
        engine::Node* node = engine::Node::create();
        node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)));
        parent->addChild(node);
        return node;
    }

    bool load(const std::string& text) {
        auto json = parse(text);
        return m_player.load(m_layout, json.get());
    }

    // Frame n of a play shows after n + 1 steps.
    void frames(int n) { step(n); }

    KXLayerJson2x* m_layout = nullptr;
    engine::Node* m_first = nullptr;
    engine::Node* m_second = nullptr;
    KXTimelinePlayer m_player;
};

} // namespace timelines_test

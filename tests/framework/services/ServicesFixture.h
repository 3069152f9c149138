#pragma once

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtils.h"
#include "tests/framework/bridge/BridgeFixture.h"

#include <string>
#include <vector>

namespace services_test {

using Method = engine::JavaSide::Method_e;

// The bridge fixture with the service's start-up, device and advertising state cleared, the settings back to
// their defaults, and a screen of scale 1.5 whose viewport starts at x -40: frame 1120 x 600 over a design of
// 800 x 400 without borders.
class ServicesFixture : public bridge_test::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        resetService();
        setScreen(1120, 600, 800, 400, engine::DesignResolution::Policy_e::NO_BORDER);
    }

    void TearDown() override {
        resetService();
        BridgeFixture::TearDown();
    }

    static void resetService() {
        KXUtils::resetState();
        KXSettings::resetToDefaults();
    }

    void setScreen(float frameW, float frameH, float designW, float designH, engine::DesignResolution::Policy_e policy) {
        director()->setFrameSize(engine::Size(frameW, frameH));
        director()->setDesignResolutionSize(designW, designH, policy);
    }

    // The codes of the recorded requests, in order.
    std::vector<int> codes() const {
        std::vector<int> list;
        for (const auto& r : m_java.requests()) list.push_back(r.code);
        return list;
    }

    int countOf(int code) const {
        int n = 0;
        for (const auto& r : m_java.requests()) n += r.code == code ? 1 : 0;
        return n;
    }
};

} // namespace services_test

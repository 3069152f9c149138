#pragma once

#include "game/common/Common.h"

#include "engine/base/AffineTransform.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace services_test {

// A running scene on the virtual clock. The frame is square, so the visible part of the 1663 x 768
// design is the 768 x 768 square from (447.5, 0).
class NodeHelpersFixture : public testing_support::EngineFixture {
protected:
    static constexpr float VISIBLE_X = 447.5f;
    static constexpr float VISIBLE_SIZE = 768.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        director()->setFrameSize(engine::Size(1000, 1000));
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0);
    }

    // Canned actions play sounds: the sound controller lets go of this director's scheduler before it goes.
    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::shutdown();
        EngineFixture::TearDown();
    }

    // A plain node of the size at the position, in parent (the scene when null).
    engine::Node* addNode(float x, float y, float w, float h, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(w, h));
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(x, y);
        (parent ? parent : m_scene)->addChild(node);
        return node;
    }

    // Where a point of the node's own space is in the world.
    static engine::Vec2 world(const engine::Node* node, const engine::Vec2& p) { return node->convertToWorldSpace(p); }

    // Seconds of frames at 1/60 s.
    void run(float seconds) { stepSeconds(seconds); }

    engine::Scene* m_scene = nullptr;
};

inline void expectNear(const engine::Vec2& a, const engine::Vec2& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

} // namespace services_test

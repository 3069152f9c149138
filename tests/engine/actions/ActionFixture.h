/*
 * Gives action tests a running scene with a node already in it, and a log that note() actions
 * append to as they run, so that a test can advance time and then check the order of events.
 */
#pragma once

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace actions_test {

// A running scene with one node in it; frames of a chosen dt.
class ActionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0.0f);
        m_node = engine::Node::create();
        m_scene->addChild(m_node);
    }

    void frames(int n, float dt) { step(n, dt); }
    // The callback keeps its own copy of the text but points to the fixture.
    engine::CallFunc* note(const std::string& text) {
        return engine::CallFunc::create([this, text] { m_log.push_back(text); });
    }

    engine::Scene* m_scene = nullptr;
    engine::Node* m_node = nullptr;
    std::vector<std::string> m_log;
};

} // namespace actions_test

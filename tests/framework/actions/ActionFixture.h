#pragma once

#include "tests/support/TestKXNode.h"

#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace actions_test {

using testing_support::TestKXNode;

// The engine on the virtual clock with a running scene, stepped at 60 frames a second.
class ActionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
    }

    // A node on the scene.
    template <class T>
    T* add(T* node) {
        m_scene->addChild(node);
        return node;
    }

    engine::Scene* m_scene = nullptr;
};

} // namespace actions_test

#pragma once

#include "tests/support/TestKXNode.h"

#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

namespace actions_test {

using testing_support::TestKXNode;

// The engine on the virtual clock with a running scene, stepped at 60 frames a second.
class ActionFixture : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        runFreshScene(1.0f / 60.0f);
    }

    // A node on the scene.
    template <class T>
    T* add(T* node) {
        m_scene->addChild(node);
        return node;
    }
};

} // namespace actions_test

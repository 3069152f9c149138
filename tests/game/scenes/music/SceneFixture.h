#pragma once

#include "tests/game/shell/ShellGLFixture.h"

#include "game/config/SoundTemplate.h"
#include "game/widgets/NpcTalking.h"

#include "engine/events/TouchInput.h"
#include "engine/scene/Scene.h"

#include <cstdlib>

namespace music_test {

// A scene of the guitar workshop or the music stage on Mesa over the built resources, with a seeded random
// source and the virtual audio engine, on the virtual clock.
class SceneFixture : public game_shell_test::ShellGLFixture {
protected:
    explicit SceneFixture(unsigned seed) : m_seed(seed) {}

    void SetUp() override {
        ShellGLFixture::SetUp();
        if (HasFatalFailure()) return;
        std::srand(m_seed);
        SoundTemplate::InitData();
    }

    void TearDown() override {
        ShellGLFixture::TearDown();
        engine::TouchInput::destroyInstance();
    }

    // The scene layer running in a scene of its own, entered (two frames).
    template <class T> T* run(engine::Node* node) {
        auto* layer = dynamic_cast<T*>(node);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        step(2);
        return layer;
    }

    // Takes the opening talk away (it covers the scene and takes the touches), without its ending.
    static bool removeTalk(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<NpcTalking*>(child)) {
                child->removeFromParent();
                return true;
            }
            if (removeTalk(child)) return true;
        }
        return false;
    }

private:
    unsigned m_seed;
};

} // namespace music_test

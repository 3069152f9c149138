#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <cstdint>

namespace engine {
class Scene;
} // namespace engine

// The first scene: the maker's logo while the title scene is built in the frame after the splash has
// entered; the title is shown no earlier than 3000 ms after the splash was initialised.
class Splash : public engine::Layer {
public:
    static constexpr std::int64_t MIN_SHOW_MS = 3000;
    static constexpr const char* LAYOUT_FILE = "game/json/splash.json";

    // A new scene holding a new splash (no child when the splash cannot be made).
    static engine::Scene* createScene();
    static Splash* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    void onCreateNextScene(float);
    void onGotoNextScene(float);

    std::int64_t getStartTime() const { return m_startTime; }
    engine::Scene* getNextScene() const { return m_nextScene.get(); }

private:
    Splash() = default;
    // The title scene's layer, built directly (not through the registry).
    static engine::Node* createTitleLayer();

    std::int64_t m_startTime = 0;
    engine::RefPtr<engine::Scene> m_nextScene;
};

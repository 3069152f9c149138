#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the out scene to a colour, then the colour away to reveal the in scene.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* inScene);
    static TransitionFade* create(float duration, Scene* inScene, const Color3B& color);
    bool initWithDuration(float duration, Scene* inScene, const Color3B& color);

    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    // The opacity of the colour at the current progress.
    std::uint8_t getFadeOpacity() const;

protected:
    using TransitionScene::initWithDuration;
    TransitionFade() = default;
    void onProgress(float progress) override;

    LayerColor* m_overlay = nullptr;
};

} // namespace engine

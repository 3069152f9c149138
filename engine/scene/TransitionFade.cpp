/*
 * Dips a scene change through a solid colour by drawing one scene at a time beneath an overlay
 * child whose opacity rises and then falls. The base class's timer drives onProgress, which sets
 * the opacity. visit swaps scenes at progress 0.5, exactly when the overlay is opaque, so the cut
 * is hidden.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/scene/LayerColor.h"

#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene) {
    return create(duration, inScene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, inScene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* inScene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, inScene)) return false;
    m_overlay = LayerColor::create(Color4B(color, 0));
    if (!m_overlay) return false;
    addChild(m_overlay);
    return true;
}

std::uint8_t TransitionFade::getFadeOpacity() const {
    float p = getProgress();
    // A triangle peaking halfway: progress 0.25 gives level 0.5 and opacity 128 (127.5 rounded
    // up), 0.5 gives 255, and 1 gives 0.
    float level = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return static_cast<std::uint8_t>(std::lround(level * 255.0f));
}

void TransitionFade::onProgress(float) { m_overlay->setOpacity(getFadeOpacity()); }

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // First half the out scene, second half the in scene, always under the colour.
    if (getProgress() < 0.5f) {
        if (m_outScene && !m_outSceneExited) m_outScene->visit(renderer, parentTransform, parentFlags);
    } else {
        m_inScene->visit(renderer, parentTransform, parentFlags);
    }
    Scene::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine

#pragma once

#include "MVFramework/layer/KXLayer.h"

#include <functional>

namespace engine {
class RenderTexture;
} // namespace engine

class KXSprite;
class KXTouchEvent;

// A spotlight tutorial overlay: darkens the window but for a soft hole around one point, closes the hole
// onto the point, waits for a click near it (or the scene's endTouch), opens the hole again and hides.
// The darkness is a window-sized render texture redrawn every frame while the teach runs; the hole
// picture erases it where the picture is opaque.
class MaskTeach : public KXLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* HOLE_PICTURE = "game/01_common/teachMask.png";
    // The mask layer reaches this far beyond each edge of the window.
    static constexpr float MARGIN = 1000.0f;
    // A click this close to the hole's centre ends the teach.
    static constexpr float HOLE_RADIUS = 20.0f;
    static constexpr float OPEN_SCALE = 10.0f;

    static MaskTeach* create();
    bool init() override;

    // A point in world space. The first call makes the hole picture; later calls only move it.
    void setMaskEndPos(const engine::Vec2& point);
    // Starts the teach: the hole closes from scale 10 to scale over 1 s, then touches are taken. When
    // the darkness or the hole picture is missing the teach ends at once (false).
    bool beginTeach(float scale);
    // Redraws the darkness and the hole.
    void updateRender(float dt);
    // Opens the hole and ends the teach; once per overlay.
    void endTouch();
    // Ends at once: stops drawing, hides everything and runs the end-teach callback once.
    void endTeach();
    void setEndTechCallBack(Callback callback) { m_endTeachCallBack = std::move(callback); }
    void setEndTouchedCallBack(Callback callback) { m_endTouchedCallBack = std::move(callback); }

    bool onLayerTouchAble(engine::Node* node, KXTouchEvent* event);
    bool onLayerTouchMoving(engine::Node* node, KXTouchEvent* event);
    void onLayerTouchEnded(engine::Node* node, KXTouchEvent* event);

    void onExit() override;

    KXLayer* getMaskLayer() const { return m_maskLayer; }
    KXSprite* getMaskSprite() const { return m_maskSprite; }
    engine::RenderTexture* getRenderTexture() const { return m_renderTexture; }
    bool isRendering() const { return m_rendering; }

protected:
    MaskTeach() = default;
    void stopRendering();

    KXLayer* m_maskLayer = nullptr;
    KXSprite* m_maskSprite = nullptr;
    engine::RenderTexture* m_renderTexture = nullptr;
    Callback m_endTeachCallBack;
    Callback m_endTouchedCallBack;
    bool m_rendering = false;
};

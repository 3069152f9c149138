#pragma once

#include "game/shell/hub/MapBounds.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"

class KXTouchEvent;

namespace engine {
class FiniteTimeAction;
}

// A clipped viewport onto a map node larger than the screen. One finger drags the map (damped near
// the edges, never uncovering the view), two pinch it; a released map springs back into its rest band
// and a quick swipe throws it a little further. Code can scroll it by an offset over a duration.
class TNMapLayer : public KXLayer {
public:
    // The viewport of the given size around the map node, which it takes from its parent; null when
    // it cannot be made.
    static TNMapLayer* create(const engine::Size& viewSize, engine::Node* mapNode);

    // Stores the zoom bounds and applies the current value within them.
    void setZoomInfo(bool enabled, float minimum, float maximum, float current);
    // Scales the content and recomputes the rest margins.
    void setCurZoom(float zoom, bool animated = false);
    // Moves the content by the offset, limited to the rest band, in duration seconds.
    void scrollWithOffset(const engine::Vec2& offset, float duration);

    void update(float dt) override;

    KXLayer* getContent() const { return m_content.get(); }
    engine::Node* getMapNode() const { return m_mapNode.get(); }
    // The content's box in the viewport's space.
    MapBox getContentBox() const;
    // The view's size and rest margins.
    MapBounds getBounds() const;
    float getMarginX() const { return m_marginX; }
    float getMarginY() const { return m_marginY; }
    float getMinZoom() const { return m_minZoom; }
    float getMaxZoom() const { return m_maxZoom; }
    float getCurZoom() const { return m_curZoom; }
    bool isDragging() const { return m_isTouching; }

    // While false, touches on the map are refused; the owner writes it.
    bool m_isTouchEnabled = true;

    static constexpr float BORDER = 20.0f;
    static constexpr float MOVE_SECONDS = 0.3f;

protected:
    TNMapLayer() = default;
    bool initWithMap(const engine::Size& viewSize, engine::Node* mapNode);

private:
    bool layerTouchAble(engine::Node* node, KXTouchEvent* event);
    bool layerWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void layerTouchEnded(engine::Node* node, KXTouchEvent* event);
    // Runs a move of the content with its touches off meanwhile.
    void runContentMove(engine::FiniteTimeAction* move);

    engine::RefPtr<KXLayer> m_content;
    engine::RefPtr<engine::Node> m_mapNode;
    bool m_isTouching = false;
    engine::Vec2 m_dragDelta;
    float m_marginX = 0;
    float m_marginY = 0;
    float m_border = 0;
    bool m_isZoomEnabled = false;
    float m_minZoom = 1;
    float m_curZoom = 1;
    float m_maxZoom = 1;
};

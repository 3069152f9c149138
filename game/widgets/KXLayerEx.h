#pragma once

#include "MVFramework/layer/KXLayer.h"

#include <functional>

// A framework layer that reports changes of its position and scale.
class KXLayerEx : public KXLayer {
public:
    using ChangeCallback = std::function<void(KXLayerEx*)>;

    static KXLayerEx* create();
    // A new layer in the place of the old one (position, z-order, name, anchor, rotation, scale, size)
    // holding its children, which keep their places on screen; the old layer leaves its parent with
    // clean-up. Touch settings are not carried over. Null (the layer untouched) when it cannot be made.
    static KXLayerEx* replaceAniEx(KXLayer* layer, bool unused = false);

    // Every position and scale setter of the engine's node ends in these two, so each change reports once.
    using engine::Node::setPosition;
    using engine::Node::setScale;
    void setPosition(const engine::Vec2& position) override;
    void setScale(float scaleX, float scaleY) override;

    // Called after every change of position, and of scale; empty by default.
    ChangeCallback m_onPositionChanged;
    ChangeCallback m_onScaleChanged;

protected:
    KXLayerEx() = default;
};

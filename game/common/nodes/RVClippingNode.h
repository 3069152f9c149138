#pragma once

#include "engine/scene/ClippingNode.h"

#include <string>

namespace engine {
class Sprite;
} // namespace engine

class KXLayer;
class KXSprite;

// A clipping node whose stencil is a picture: its content layer shows only where the picture's pixels
// have any alpha (inverted: only elsewhere).
class RVClippingNode : public engine::ClippingNode {
public:
    // Null when the node cannot be made; a picture that cannot be loaded leaves it without a stencil.
    static RVClippingNode* create(const std::string& picture, bool inverted);

    using engine::ClippingNode::init;
    virtual bool init(const std::string& picture, bool inverted);
    // The layer whose children are clipped (a child of this node); null until initialised.
    virtual KXLayer* getContentLayer() const { return m_contentLayer; }
    // Only the pointer: no child is added or removed.
    virtual void setContentLayer(KXLayer* layer) { m_contentLayer = layer; }

    // A new node clipped by sprite's picture (not inverted) at sprite's position in parent, holding a clone
    // of this node's content layer; null, adding nothing, when it cannot be made.
    RVClippingNode* cloneToNode(engine::Node* parent, KXSprite* sprite, int zOrder);

    engine::Sprite* getStencilSprite() const { return m_stencilSprite; }

protected:
    RVClippingNode() = default;

    engine::Sprite* m_stencilSprite = nullptr;
    KXLayer* m_contentLayer = nullptr;
};

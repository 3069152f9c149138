/*
 * Builds a clipping node from a picture stencil and a content layer, and can copy it onto a
 * sprite's picture. Both parts are made in init, before create hands the node to the autorelease
 * pool.
 */
#include "game/common/nodes/RVClippingNode.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/Sprite.h"

RVClippingNode* RVClippingNode::create(const std::string& picture, bool inverted) {
    auto* node = new RVClippingNode();
    if (node->init(picture, inverted)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool RVClippingNode::init(const std::string& picture, bool inverted) {
    const bool ok = engine::ClippingNode::init();
    m_stencilSprite = engine::Sprite::create(picture);
    if (m_stencilSprite) setStencil(m_stencilSprite);
    m_contentLayer = KXLayer::create();
    if (m_contentLayer) addChild(m_contentLayer);
    setInverted(inverted);
    setAlphaThreshold(0.0f);
    return ok;
}

RVClippingNode* RVClippingNode::cloneToNode(engine::Node* parent, KXSprite* sprite, int zOrder) {
    if (!parent || !sprite) return nullptr;
    RVClippingNode* node = create(sprite->getSpriteFileName(), false);
    if (!node) return nullptr;
    // The position is copied unconverted, so parent must share the coordinate space of the
    // sprite's own parent.
    node->setPosition(sprite->getPosition());
    parent->addChild(node, zOrder);
    KXBase* clone = nullptr;
    if (m_contentLayer) clone = m_contentLayer->cloneToNode(node, m_contentLayer->getLocalZOrder());
    // Redirects the pointer from the layer init made to the clone, or to null if there is no
    // cloned KXLayer.
    node->setContentLayer(clone ? dynamic_cast<KXLayer*>(clone) : nullptr);
    return node;
}

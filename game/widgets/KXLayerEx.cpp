/*
 * Adds change callbacks to a framework layer and can put such a layer in the place of an existing
 * one. The setters let the base apply the value first, so a callback reads the new state.
 */
#include "game/widgets/KXLayerEx.h"

#include "engine/base/RefPtr.h"
#include "game/common/helpers/GameUtils.h"

KXLayerEx* KXLayerEx::create() {
    auto* layer = new KXLayerEx();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void KXLayerEx::setPosition(const engine::Vec2& position) {
    KXLayer::setPosition(position);
    if (m_onPositionChanged) m_onPositionChanged(this);
}

void KXLayerEx::setScale(float scaleX, float scaleY) {
    KXLayer::setScale(scaleX, scaleY);
    if (m_onScaleChanged) m_onScaleChanged(this);
}

KXLayerEx* KXLayerEx::replaceAniEx(KXLayer* layer, bool) {
    if (!layer) return nullptr;
    KXLayerEx* replacement = create();
    if (!replacement) return nullptr;
    // Leaving the parent may drop the last reference to the old layer; this one keeps it alive
    // until the function returns.
    engine::RefPtr<KXLayer> hold(layer);
    replacement->setPosition(layer->getPosition());
    replacement->setLocalZOrder(layer->getLocalZOrder());
    replacement->setName(layer->getName());
    replacement->setAnchorPoint(layer->getAnchorPoint());
    replacement->setRotation(layer->getRotation());
    replacement->setScale(layer->getScale());
    // Comes after the copied transform, so that the saved values are those of the old layer and
    // not the defaults.
    replacement->saveCurrentProperties();
    replacement->setContentSize(layer->getContentSize());
    // In the old layer's parent first, so that the children are carried through the same world.
    engine::Node* parent = layer->getParent();
    if (parent) parent->addChild(replacement, replacement->getLocalZOrder());
    // A copy, because layerChange takes each child out of the list that would otherwise be walked.
    const engine::RefVector<engine::Node*> children = layer->getChildren();
    for (engine::Node* child : children) GameUtils::layerChange(child, replacement, 0);
    if (parent) layer->removeFromParentAndCleanup(true);
    return replacement;
}

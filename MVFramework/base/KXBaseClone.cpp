/*
 * Copies KXBase objects together with their nodes. copyProperties carries settings between two
 * existing objects, cloneSubNodes rebuilds the children of one node under another, and cloneToNode
 * puts a fresh clone into a different parent at the same world position. KXBase children are
 * copied through their own clone, plain engine nodes only when `others` is set and their kind is
 * known. The `all` flag adds handlers and the move, touch, effect, zoom and rotate settings to the
 * basic ones.
 */
#include "MVFramework/base/KXBase.h"

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kTag = "KXUtils";

// Position, anchor, scale, rotation and visibility.
void copyPlacement(const engine::Node* source, engine::Node* target) {
    // These values are relative to the parent, so the copy lands in the same place only under a
    // parent with the same transform; cloneToNode replaces position, rotation and scale
    // afterwards. Content size, z-order and tag are not carried over here.
    target->setScaleX(source->getScaleX());
    target->setScaleY(source->getScaleY());
    target->setRotationSkewX(source->getRotationSkewX());
    target->setRotationSkewY(source->getRotationSkewY());
    target->setAnchorPoint(source->getAnchorPoint());
    target->setPosition(source->getPosition());
    target->setVisible(source->isVisible());
}

// A copy of a plain child of a kind that clones know, or null.
engine::Node* copyPlainNode(engine::Node* child) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
        // A sprite without a texture gives null, which makes cloneSubNodes leave it out.
        engine::Sprite* copy = sprite->getTexture() ? engine::Sprite::createWithTexture(sprite->getTexture()) : nullptr;
        if (copy) copy->setBlendFunc(sprite->getBlendFunc());
        return copy;
    }
    // Tested before the plain colour layer: a gradient that is also a LayerColor would otherwise
    // be copied as a flat colour.
    if (auto* gradient = dynamic_cast<engine::LayerGradient*>(child)) {
        engine::LayerGradient* copy =
            engine::LayerGradient::create(engine::Color4B(gradient->getStartColor(), gradient->getStartOpacity()),
                                          engine::Color4B(gradient->getEndColor(), gradient->getEndOpacity()),
                                          gradient->getVector());
        if (copy) copy->setContentSize(gradient->getContentSize());
        return copy;
    }
    if (auto* colour = dynamic_cast<engine::LayerColor*>(child)) {
        return engine::LayerColor::create(engine::Color4B(colour->getColor(), colour->getOpacity()),
                                          colour->getContentSize().width, colour->getContentSize().height);
    }
    if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(child)) {
        engine::Sprite* inner = nine->getSprite();
        if (!inner || !inner->getTexture()) return nullptr;
        // The inner sprite's part of the texture, so that a picture from a sheet stays that picture.
        engine::Sprite* picture =
            engine::Sprite::createWithTexture(inner->getTexture(), inner->getTextureRect(), inner->isTextureRectRotated());
        engine::Scale9Sprite* copy = picture ? engine::Scale9Sprite::create() : nullptr;
        if (!copy || !copy->init(picture, engine::Rect::ZERO, nine->getCapInsets())) return nullptr;
        copy->setContentSize(nine->getContentSize());
        copy->setScale9Enabled(nine->isScale9Enabled());
        return copy;
    }
    return nullptr;
}

} // namespace

void KXBase::copyProperties(KXBase* from, KXBase* to, bool all) {
    engine::Node* source = from ? from->nodeInstance() : nullptr;
    engine::Node* target = to ? to->nodeInstance() : nullptr;
    if (!source || !target) {
        engine::Log::debug(kTag, "%s: %s", "copyProperties", "no node to copy from or to");
        return;
    }
    if (all) {
        to->setOnTouchAble(from->m_onTouchAble);
        to->setOnClick(from->m_onClick);
        to->setOnDoubleClick(from->m_onDoubleClick);
        to->setOnMoveEnded(from->m_onMoveEnded);
        to->setOnTouchEnded(from->m_onTouchEnded);
        to->setOnMoving(from->m_onMoving);
        to->setOnWillMoveTo(from->m_onWillMoveTo);
    }
    // An empty string is not copied, so one already set on the target stays. The custom touch
    // rectangle below is likewise left alone unless the source has it enabled.
    if (!from->m_userString.empty()) to->setUserString(from->m_userString);

    copyPlacement(source, target);
    target->setName(source->getName());

    if (all) {
        to->setMoveAble(from->m_moveAble);
        to->setHorizontalMove(from->m_horizontalMove);
        to->setVerticalMove(from->m_verticalMove);
        to->setClickAble(from->m_clickAble);
        to->setTouchPriority(from->m_touchPriority);
        to->setTouchSwallowsTouches(from->m_swallowsTouches);
        to->setMoveEffect(from->m_moveEffect);
        to->setClickEffect(from->m_clickEffect);
        to->setEffectColor(from->m_effectColor);
        to->setEffectOpacity(from->m_effectOpacity);
        to->setEffectColorEnabled(from->m_effectColorEnabled);
        to->setEffectOpacityEnabled(from->m_effectOpacityEnabled);
    }
    if (from->m_customizeTouchRectEnabled) to->setCustomizeTouchRect(from->m_customizeTouchRect, from->m_customizeTouchRectInNode);
    to->setSelectedSpriteSuffix(from->getSelectedSuffix(), from->m_selectedExtra.c_str(), false);
    to->setIsSelected(from->m_isSelected);
    if (all) {
        to->setZoomAble(from->m_zoomAble, from->m_pinchAtFingers);
        to->setRotateAble(from->m_rotateAble, from->m_pinchAtFingers);
        to->setZoomMinScale(from->m_zoomMinScale);
        to->setZoomMaxScale(from->m_zoomMaxScale);
        // Comes after setIsSelected, so the source's handler is not yet on the copy while its
        // selected state is being set.
        to->setOnSelected(from->m_onSelected);
    }

    to->setRelativeMove(from->m_relativeMove);
    to->setEnabled(from->m_enabled, false);
    to->setInvisibleTouchAble(from->m_invisibleTouchAble);
    to->setUserTag(from->m_userTag);
}

void KXBase::cloneSubNodes(engine::Node* from, engine::Node* to, bool all, bool others) {
    // Handles direct children only. Deeper levels are left to the clone of each KXBase child, and
    // the copy of a plain child gets no children.
    if (!from || !to) return;
    const engine::RefVector<engine::Node*> children = from->getChildren();
    for (engine::Node* child : children) {
        if (KXBase* base = convertToKXBase(child)) {
            KXBase* copy = base->clone(all, others);
            // A clone that failed or has no node is dropped. Z-order and tag are passed here
            // because copyProperties does not carry them.
            if (copy && copy->nodeInstance())
                to->addChild(copy->nodeInstance(), child->getLocalZOrder(), child->getTag());
            continue;
        }
        if (!others) continue;
        engine::Node* copy = copyPlainNode(child);
        if (!copy) continue;
        copyPlacement(child, copy);
        to->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

KXBase* KXBase::cloneToNode(engine::Node* target, int z, bool all, bool others) {
    engine::Node* node = nodeInstance();
    if (!target || !node) {
        engine::Log::debug(kTag, "%s: %s", "cloneToNode", "no node to clone or no target");
        return nullptr;
    }
    KXBase* copy = clone(all, others);
    engine::Node* copyNode = copy ? copy->nodeInstance() : nullptr;
    if (!copyNode) return nullptr;
    // The new values are relative to target and are computed from this object, since the copy has
    // not been added to target yet. A node at world scale 2 going into a target at world scale 4
    // gets scale 0.5.
    copyNode->setPosition(getPositionInNode(target));
    copyNode->setRotation(getRotationInNode(target));
    const engine::Vec2 scale = getScaleInNode(target);
    copyNode->setScaleX(scale.x);
    copyNode->setScaleY(scale.y);
    // Unlike cloneSubNodes, this does not pass on the original's tag.
    target->addChild(copyNode, z == CLONE_OWN_Z_ORDER ? node->getLocalZOrder() : z);
    return copy;
}

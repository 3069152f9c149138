/*
 * Joins an engine node with the KXBase mix-in and supplies the overrides a test needs to create,
 * show, measure and clone it. Entering and leaving the scene pass through KXBase before the
 * engine's own handling, the rectangle queries start from the content size, and the texture hooks
 * are empty.
 */
#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace baseactions_test {

// A small node class on KXBase whose hit area is its content size and whose clone copies the
// properties and children the way the framework's node classes do.
class CloneableKXNode : public engine::Node, public KXBase {
public:
    // The result is autoreleased: a caller must add it to a parent or retain it to keep it. A
    // failed init gives null.
    static CloneableKXNode* create(const engine::Size& size = engine::Size(100, 100)) {
        auto* node = new CloneableKXNode();
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->setContentSize(size);
        node->autorelease();
        return node;
    }

    void onEnter() override {
        doOnEnter();
        engine::Node::onEnter();
    }
    void onExit() override {
        doOnExit();
        engine::Node::onExit();
    }

    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    // Absolute scales keep a mirrored node's size positive: width 100 at x scale -2 gives 200.
    engine::Size getContentScaleSize() const override {
        return {getContentSize().width * std::fabs(getScaleX()), getContentSize().height * std::fabs(getScaleY())};
    }
    engine::Rect getContentRectInWorld() const override {
        return getNodeToWorldAffineTransform().applyToRect(getContentRectInNode());
    }
    engine::Rect getContentRectInNode() const override { return {engine::Vec2::ZERO, getContentSize()}; }
    KXBase* clone(bool all, bool others) override {
        CloneableKXNode* copy = create(getContentSize());
        if (!copy) return nullptr;
        copyProperties(this, copy, all);
        cloneSubNodes(this, copy, all, others);
        return copy;
    }
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}

    // Writes through the pointer, so the flag must outlive the node.
    ~CloneableKXNode() override {
        if (destroyed) *destroyed = true;
    }
    // Set when the node goes.
    bool* destroyed = nullptr;

protected:
    CloneableKXNode() = default;
};

} // namespace baseactions_test

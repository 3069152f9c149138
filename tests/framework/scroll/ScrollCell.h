#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace scroll_test {

// A cell content: a node of a given size (anchor (0, 0)) whose hit area is that size; it counts the
// picture loads it is asked for and can report when it goes.
class ScrollCell : public engine::Node, public KXBase {
public:
    static ScrollCell* create(const engine::Size& size) {
        auto* cell = new ScrollCell();
        cell->init();
        cell->setContentSize(size);
        cell->autorelease();
        return cell;
    }

    void onEnter() override {
        doOnEnter();
        engine::Node::onEnter();
    }
    void onExit() override {
        doOnExit();
        engine::Node::onExit();
    }
    void loadSpriteTexture(bool) override { ++loads; }
    void unloadSpriteTexture() override {}
    engine::Size getContentScaleSize() const override {
        return {getContentSize().width * std::fabs(getScaleX()), getContentSize().height * std::fabs(getScaleY())};
    }
    engine::Rect getContentRectInWorld() const override {
        return getNodeToWorldAffineTransform().applyToRect(getContentRectInNode());
    }
    engine::Rect getContentRectInNode() const override { return {engine::Vec2::ZERO, getContentSize()}; }
    KXBase* clone(bool, bool) override { return nullptr; }
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    ~ScrollCell() override {
        if (destroyed) *destroyed = true;
    }

    int loads = 0;
    bool* destroyed = nullptr;

protected:
    ScrollCell() = default;
};

} // namespace scroll_test

#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

// The smallest node class on KXBase: its hit area is its content size, picture calls are logged (and
// loads counted), its clone copies the properties and children as the framework's node classes do, and
// it can report when it goes.
class TestKXNode : public engine::Node, public KXBase {
public:
    static TestKXNode* create(const engine::Size& size = engine::Size(100, 100)) {
        auto* node = new TestKXNode();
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

    void loadSpriteTexture(bool) override {
        ++loads;
        pictures.push_back("load");
    }
    void unloadSpriteTexture() override { pictures.push_back("unload"); }
    engine::Size getContentScaleSize() const override {
        return {getContentSize().width * std::fabs(getScaleX()), getContentSize().height * std::fabs(getScaleY())};
    }
    engine::Rect getContentRectInWorld() const override {
        return getNodeToWorldAffineTransform().applyToRect(getContentRectInNode());
    }
    engine::Rect getContentRectInNode() const override { return {engine::Vec2::ZERO, getContentSize()}; }
    KXBase* clone(bool all, bool others) override {
        TestKXNode* copy = create(getContentSize());
        if (!copy) return nullptr;
        copyProperties(this, copy, all);
        cloneSubNodes(this, copy, all, others);
        return copy;
    }
    void loadSpriteTextureAddSuffix(const char* suffix, const char* extra, bool async) override {
        pictures.push_back(std::string("add ") + suffix + " " + (extra ? extra : "") + (async ? " async" : ""));
    }
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override {
        pictures.push_back(std::string("remove ") + suffix + (async ? " async" : ""));
    }

    ~TestKXNode() override {
        if (destroyed) *destroyed = true;
    }

    std::vector<std::string> pictures;
    int loads = 0;
    // Set when the node goes.
    bool* destroyed = nullptr;

protected:
    TestKXNode() = default;
};

} // namespace testing_support

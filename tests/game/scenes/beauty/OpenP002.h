#pragma once

#include "game/scenes/beauty/dress/P002.h"

namespace beauty_test {

// The guest dress-up built as its factory builds it, its state open to the tests.
class OpenP002 : public P002 {
public:
    static OpenP002* create() {
        auto* scene = new OpenP002();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    using DressLayer::m_dressMode;
    using DressLayer::m_models;
    using DressLayer::m_wornCategories;
    using PBase::m_sceneJson;
};

} // namespace beauty_test

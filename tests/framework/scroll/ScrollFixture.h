#pragma once

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestKXNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

#include <string>
#include <vector>

namespace scroll_test {

using testing_support::TestKXNode;

// What a test list is made of.
struct ListSetup {
    int count = 10;
    float width = 100;
    float height = 100;
    engine::Rect window{0, 0, 400, 100};
    float gap = 0;
    bool lazy = false;
    bool clickable = false;
    const engine::Rect* touchRect = nullptr;
};

// count cells of width × height, each holding a fresh TestKXNode.
inline KXScrollLayer::ItemList makeCells(int count, float width, float height) {
    KXScrollLayer::ItemList items;
    for (int i = 0; i < count; ++i)
        items.pushBack(KXScrollItem::create(TestKXNode::create({width, height}), width, height));
    return items;
}

// A running scene (world = scene space, design units), lists added to it at the origin, touches fed in
// design units, and frames stepped on the virtual clock.
class ScrollFixture : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        runFreshScene();
    }

    // The list laid out and added to the scene (entering shows page 0 at once).
    template <class List>
    List* addList(const ListSetup& setup) {
        List* list = List::create();
        list->initWithItems(makeCells(setup.count, setup.width, setup.height), setup.window, setup.touchRect, setup.lazy, 255,
                            engine::Color3B::WHITE, setup.clickable, false, false, setup.gap, 0);
        m_scene->addChild(list);
        return list;
    }
    KXHScrollLayer* addHList(const ListSetup& setup = {}) { return addList<KXHScrollLayer>(setup); }
    KXVScrollLayer* addVList(const ListSetup& setup = {}) { return addList<KXVScrollLayer>(setup); }

    static TestKXNode* cellAt(KXScrollLayer* list, int index) {
        return static_cast<TestKXNode*>(list->getItem(index)->getContentNode());
    }

    // A finger from `from` to `to` in `moves` equal steps, one frame of ms / moves each, lifted at once.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves, int ms) {
        began(1, from.x, from.y);
        for (int k = 1; k <= moves; ++k) {
            step(1, static_cast<float>(ms) / moves / 1000.0f);
            const engine::Vec2 p = from + (to - from) * (static_cast<float>(k) / moves);
            moved(1, p.x, p.y);
        }
        ended(1, to.x, to.y);
    }
    // The position on the axis after each of `frames` frames of 1/60 s.
    std::vector<float> track(KXScrollLayer* list, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            step(1);
            out.push_back(list->isHScrollbox() ? list->getPositionX() : list->getPositionY());
        }
        return out;
    }

};

} // namespace scroll_test

// Every scene with an item picker, played through its touches: no corner button (home, camera, Next) lies
// over a visible picker cell, tab or handle, whether the picker has just come in, shows another
// category, is collapsed by its handle or shares the corner with the Next button; a collapsed picker's
// handle stays whole on screen and brings the picker back.

#include "game/common/helpers/HelperState.h"
#include "game/common/save/GameSaveData.h"
#include "game/scenes/beauty/dress/P001.h"
#include "game/scenes/beauty/dress/P002.h"
#include "game/scenes/beauty/makeup/P003.h"
#include "game/scenes/beauty/nails/P004.h"
#include "game/scenes/music/guitar/P005_02.h"
#include "game/scenes/music/stage/P006.h"
#include "game/widgets/NpcTalking.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace pickers_test {
namespace {

engine::Rect worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                                     node->convertToWorldSpace({0, size.height}),
                                     node->convertToWorldSpace({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Rect overlap(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
}

bool shown(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

template <class T> void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(node)) out.push_back(found);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

const engine::Rect s_screen(0, 0, 1663, 768);

class CornerButtonsTest : public beauty_test::BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        // The scenes' render textures draw through the director's renderer.
        director()->setRenderer(m_renderer.get());
    }
    void TearDown() override {
        engine::TouchInput::destroyInstance();
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }

    PBase* run(engine::Node* node) {
        auto* scene = dynamic_cast<PBase*>(node);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(scene);
        director()->replaceScene(holder);
        step(2);
        m_base = scene;
        return scene;
    }

    void tap(const engine::Vec2& at) {
        engine::TouchInput::getInstance()->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
        step(1);
        engine::TouchInput::getInstance()->touchEnded(1, at, engine::TouchInput::Space_e::DESIGN);
        step(1);
    }

    // Steps the play on, taking away every talk, until a picker is in place.
    ScrollBaseLayer* waitForPicker(float seconds) {
        ScrollBaseLayer* found = nullptr;
        stepUntil(
            [&] {
                std::vector<NpcTalking*> talks;
                collect(m_base, talks);
                for (NpcTalking* talk : talks) talk->skipTalking(nullptr, nullptr);
                for (ScrollBaseLayer* picker : pickers())
                    if (picker->getBarLayer()->getNumberOfRunningActions() == 0) found = picker;
                return found != nullptr;
            },
            seconds);
        stepSeconds(1.5f);
        return found;
    }

    std::vector<ScrollBaseLayer*> pickers() const {
        std::vector<ScrollBaseLayer*> all, visible;
        collect(m_base, all);
        for (ScrollBaseLayer* picker : all)
            if (shown(picker)) visible.push_back(picker);
        return visible;
    }

    // What a child sees of a picker: its cells within their list's window, its tabs, its handle.
    static std::vector<std::pair<std::string, engine::Rect>> partsOf(ScrollBaseLayer* picker) {
        std::vector<std::pair<std::string, engine::Rect>> parts;
        auto add = [&](const std::string& name, engine::Node* node, engine::Node* window) {
            if (!node || !shown(node)) return;
            engine::Rect box = overlap(worldBox(node), s_screen);
            if (window) box = overlap(box, worldBox(window));
            if (box.size.width > 1 && box.size.height > 1) parts.emplace_back(name, box);
        };
        int i = 0;
        for (KXScrollItem* cell : picker->getItems()) add("cell " + std::to_string(i++), cell->getContentNode(), picker->getItemsBg());
        if (auto* twoLevel = dynamic_cast<ScrollDoubleLayer*>(picker))
            for (KXSprite* icon : twoLevel->getCategoryIcons())
                add("tab " + icon->getUserString(), icon->getParent(), picker->getCategoryBg());
        add("handle", picker->getHandle(), nullptr);
        return parts;
    }

    // One line for every corner button over a visible part of a shown picker.
    std::string coverings(const std::string& state) const {
        std::string found;
        for (KXButton* button : {m_base->getHomeButton(), m_base->getCameraButton(), m_base->getNextButton()}) {
            if (!button || !shown(button)) continue;
            const engine::Rect buttonBox = worldBox(button);
            for (ScrollBaseLayer* picker : pickers())
                for (const auto& [name, box] : partsOf(picker))
                    if (overlap(buttonBox, box).size.width > 0)
                        found += state + ": " + button->getName() + " over " + name + "\n";
        }
        return found;
    }

    // Every state of a picker a child reaches by touch, each checked once it has settled.
    void playPicker(ScrollBaseLayer* picker, const std::string& scene) {
        ASSERT_NE(picker, nullptr) << scene;
        EXPECT_EQ(coverings(scene + " in place"), "");
        if (auto* twoLevel = dynamic_cast<ScrollDoubleLayer*>(picker)) {
            for (KXSprite* icon : twoLevel->getCategoryIcons()) {
                const engine::Rect box = worldBox(icon);
                // Every tab whole inside its column, and its centre opens it.
                EXPECT_TRUE(worldBox(picker->getCategoryBg()).containsPoint({box.getMidX(), box.getMinY() + 1}))
                    << scene << " tab " << icon->getUserString();
                helperState().m_clickTimes.clear();
                tap({box.getMidX(), box.getMidY()});
                stepSeconds(1.5f);
                EXPECT_EQ(twoLevel->getSelectedCategoryIcon(), icon) << scene << " tab " << icon->getUserString();
                EXPECT_EQ(coverings(scene + " " + icon->getUserString()), "");
            }
        }
        m_base->showNextButton();
        stepSeconds(1.5f);
        EXPECT_EQ(coverings(scene + " with Next"), "");

        const engine::Vec2 open = picker->getBarLayer()->getPosition();
        const engine::Rect handle = worldBox(picker->getHandle());
        helperState().m_clickTimes.clear();
        tap({handle.getMidX(), handle.getMidY()});
        stepSeconds(1.5f);
        const engine::Rect collapsed = worldBox(picker->getHandle());
        EXPECT_NE(picker->getBarLayer()->getPosition().x, open.x) << scene << ": the handle did not collapse it";
        EXPECT_EQ(overlap(collapsed, s_screen).size.width, collapsed.size.width) << scene << ": handle cut";
        EXPECT_EQ(coverings(scene + " collapsed"), "");
        helperState().m_clickTimes.clear();
        tap({collapsed.getMidX(), collapsed.getMidY()});
        stepSeconds(1.5f);
        EXPECT_EQ(picker->getBarLayer()->getPosition().x, open.x) << scene << ": the handle did not bring it back";
    }

    PBase* m_base = nullptr;
};

TEST_F(CornerButtonsTest, NoCornerButtonCoversThePrincessOrGuestPicker) {
    run(P001::createSceneNode(nullptr));
    playPicker(waitForPicker(12), "dress-up");
    run(P002::createSceneNode(nullptr));
    playPicker(waitForPicker(12), "guest dress-up");
}

TEST_F(CornerButtonsTest, NoCornerButtonCoversTheMakeupPickers) {
    auto* makeup = dynamic_cast<P003*>(run(P003::createSceneNode(nullptr)));
    ASSERT_NE(makeup, nullptr);
    stepSeconds(4);
    makeup->endStep1();
    playPicker(waitForPicker(12), "make-up");
}

TEST_F(CornerButtonsTest, NoCornerButtonCoversTheNailPicker) {
    run(P004::createSceneNode(nullptr));
    playPicker(waitForPicker(12), "nails");
}

// One scene a test: frames here visit into the director's renderer without a view, so the queue keeps
// the last scene's commands, which a later scene's immediate render would run after that scene is gone.
TEST_F(CornerButtonsTest, NoCornerButtonCoversTheGuitarPickers) {
    GameSaveData::getInstance()->setNumOfGuitar(1);
    run(P005_02::createSceneNode(nullptr));
    playPicker(waitForPicker(12), "guitar decorating");
}

TEST_F(CornerButtonsTest, NoCornerButtonCoversTheStagePickers) {
    GameSaveData::getInstance()->setNumOfGuitar(1);
    run(P006::createSceneNode(nullptr));
    playPicker(waitForPicker(12), "music stage");
}

} // namespace
} // namespace pickers_test

#include "engine/events/Events.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class HiddenNodeListenerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0.0f);
    }
    void TearDown() override {
        TouchInput::destroyInstance();
        EngineFixture::TearDown();
    }

    Scene* m_scene = nullptr;
};

// A listener that hears hidden nodes gets new touches (one-by-one and all-at-once) behind a hidden
// ancestor; the default listener of the same node does not.
TEST_F(HiddenNodeListenerTest, ListenerThatHearsHiddenNodesGetsNewTouches) {
    Node* parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    m_scene->addChild(parent);
    parent->setVisible(false);

    std::vector<std::string> log;
    auto oneByOne = [&](const std::string& name, bool hears) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setHearsHiddenNode(hears);
        l->onTouchBegan = [&log, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    oneByOne("default", false);
    oneByOne("hears", true);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->setHearsHiddenNode(true);
    all->onTouchesBegan = [&log](const std::vector<Touch*>&, Event*) { log.push_back("all"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, node);

    TouchInput::getInstance()->touchBegan(1, {5, 5}, TouchInput::Space_e::DESIGN);
    EXPECT_EQ(log, (std::vector<std::string>{"hears", "all"}));
}

} // namespace

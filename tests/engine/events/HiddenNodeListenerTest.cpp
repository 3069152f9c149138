#include "EventFixture.h"

using namespace engine;
using events_test::EventFixture;

using HiddenNodeListener = EventFixture;

// A listener that hears hidden nodes gets new touches (one by one and all at once) while an ancestor of
// its node is hidden; a default listener of the same node does not.
TEST_F(HiddenNodeListener, HearsNewTouchesBehindAHiddenAncestor) {
    Node* parent = addNode(m_scene);
    Node* node = addNode(parent);
    parent->setVisible(false);
    auto* hears = oneByOne("hears", false);
    hears->setHearsHiddenNode(true);
    auto* all = allAtOnce("all");
    all->setHearsHiddenNode(true);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("default", false), node);
    m_dispatcher->addEventListenerWithSceneGraphPriority(hears, node);
    m_dispatcher->addEventListenerWithSceneGraphPriority(all, node);
    EXPECT_EQ(tap(), (Log{"hears began 1", "all began 1", "all ended 1"}));
}

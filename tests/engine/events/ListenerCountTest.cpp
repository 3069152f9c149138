/*
 * Checks the number of listeners the dispatcher reports for a type while they are added, refused
 * and removed. Counts are compared with a baseline taken at the start of the test, so listeners
 * registered earlier do not matter. The second test reads the count from inside a callback, while
 * changes to the list are still pending.
 */
#include "EventFixture.h"

using namespace engine;
using events_test::EventFixture;

using ListenerCount = EventFixture;

namespace {
std::size_t countOf(EventDispatcher* dispatcher, EventListener::Type_e type) { return dispatcher->getListenerCount(type); }
} // namespace

TEST_F(ListenerCount, CountsEachKindAndFollowsAddingAndRemoving) {
    using T = EventListener::Type_e;
    const std::size_t custom0 = countOf(m_dispatcher, T::CUSTOM), keys0 = countOf(m_dispatcher, T::KEYBOARD);
    const std::size_t touch0 = countOf(m_dispatcher, T::TOUCH_ONE_BY_ONE);
    Node* node = addNode(m_scene);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("a"), node);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("b"), -1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](EventKeyboard::KeyCode_e, Event*) {};
    m_dispatcher->addEventListenerWithSceneGraphPriority(keys, node);
    m_dispatcher->addCustomEventListener("one", [](EventCustom*) {});
    m_dispatcher->addCustomEventListener("two", [](EventCustom*) {});
    EXPECT_EQ(countOf(m_dispatcher, T::TOUCH_ONE_BY_ONE), touch0 + 2);
    EXPECT_EQ(countOf(m_dispatcher, T::KEYBOARD), keys0 + 1);
    EXPECT_EQ(countOf(m_dispatcher, T::CUSTOM), custom0 + 2);
    // A refused listener is not counted.
    EXPECT_FALSE(m_dispatcher->addEventListenerWithFixedPriority(oneByOne("zero"), 0));
    EXPECT_EQ(countOf(m_dispatcher, T::TOUCH_ONE_BY_ONE), touch0 + 2);

    // A node taken away takes its listeners with it.
    node->removeFromParent();
    // Listener "a" and the key listener are tied to the node and leave with it. Listener "b" has a
    // fixed priority and belongs to no node, so one touch listener remains.
    EXPECT_EQ(countOf(m_dispatcher, T::TOUCH_ONE_BY_ONE), touch0 + 1);
    EXPECT_EQ(countOf(m_dispatcher, T::KEYBOARD), keys0);
    m_dispatcher->removeCustomEventListeners("one");
    // The count covers a type under all names: "one" is gone, "two" still counts.
    EXPECT_EQ(countOf(m_dispatcher, T::CUSTOM), custom0 + 1);
}

TEST_F(ListenerCount, DuringADispatchAddedOnesCountAndRemovedOnesDoNot) {
    using T = EventListener::Type_e;
    const std::size_t before = countOf(m_dispatcher, T::CUSTOM);
    EventListenerCustom* doomed = m_dispatcher->addCustomEventListener("later", [](EventCustom*) {});
    std::size_t seenInside = 0;
    m_dispatcher->addCustomEventListener("tick", [&](EventCustom*) {
        // One listener is added before the removal and one after it, so the count is read with
        // both kinds of change pending.
        m_dispatcher->addCustomEventListener("tick", [](EventCustom*) {});
        m_dispatcher->removeEventListener(doomed);
        m_dispatcher->addCustomEventListener("tick", [](EventCustom*) {});
        seenInside = countOf(m_dispatcher, T::CUSTOM);
    });
    m_dispatcher->dispatchCustomEvent("tick");
    // The removed listener and the running one made 2; two additions and one removal make 3.
    EXPECT_EQ(seenInside, before + 3);
    // The end of the dispatch must neither lose the waiting listeners nor count them twice.
    EXPECT_EQ(countOf(m_dispatcher, T::CUSTOM), before + 3);
}
